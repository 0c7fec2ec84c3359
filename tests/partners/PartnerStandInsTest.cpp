// The partner stand-ins: one outbox line per call with its parameters' types, nothing written
// without a data folder, the ad mediation notice a frame late, and remote configuration from
// its local server file.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "partners/PartnerSdks.h"
#include "support/TempDir.h"

namespace bc {
namespace {

// Each test gets a fresh temporary folder as the call log's data directory and a reset set of
// partner SDKs. The tests call partners through PartnerSdks::Get() and then read the outbox files
// back from that folder. Both are process-wide, so the destructor has to put them back for
// whatever test runs next.
class PartnerStandInsTest : public ::testing::Test {
protected:
    PartnerStandInsTest()
    {
        PartnerCallLog::SetDataDirectory(dir.path());
        PartnerSdks::Reset();
    }
    ~PartnerStandInsTest() override
    {
        // The destructor body runs before dir is destroyed, so the log is moved off the folder
        // while the folder still exists.
        PartnerCallLog::SetDataDirectory("");
        PartnerSdks::Reset();
    }
    // Parses each line as a JSON document of its own. A missing file gives an empty list, because
    // the stream fails to open and getline ends the loop at once; a malformed line makes parse
    // throw, which fails the test.
    std::vector<nlohmann::json> Outbox(const std::string& partner) const
    {
        std::vector<nlohmann::json> calls;
        std::ifstream in(PartnerCallLog::OutboxPath(dir.path(), partner));
        for (std::string line; std::getline(in, line);) calls.push_back(nlohmann::json::parse(line));
        return calls;
    }
    test::TempDir dir;
};

TEST_F(PartnerStandInsTest, EveryCallIsOneLineWithItsParametersTypesAndTime)
{
    AnalyticsPlatform& platform = PartnerSdks::Get().analytics;
    platform.LogEvent("level_end", {{"level_id", "level_3"}, {"time", std::int64_t{42}}, {"ratio", 0.5}, {"ok", true}});
    platform.SetUserProperty("ab_group", std::nullopt);
    const std::vector<nlohmann::json> calls = Outbox("analytics_platform");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0]["name"], "LogEvent");
    // JSON arrays compare in order, so the event name must come first and the caller's parameters
    // must follow in the order given. The order of keys inside each object does not matter.
    const nlohmann::json expected = nlohmann::json::parse(R"([
        {"name":"event","type":"string","value":"level_end"},
        {"name":"level_id","type":"string","value":"level_3"},
        {"name":"time","type":"long","value":42},
        {"name":"ratio","type":"double","value":0.5},
        {"name":"ok","type":"bool","value":true}])");
    EXPECT_EQ(calls[0]["parameters"], expected);
    EXPECT_GT(calls[0]["time"].get<double>(), 1.6e9);
    // Clearing a property is still logged: nullopt becomes an entry of type null instead of being
    // left out.
    EXPECT_EQ(calls[1]["parameters"][1], nlohmann::json::parse(R"({"name":"value","type":"null","value":null})"));
}

TEST_F(PartnerStandInsTest, WithoutADataFolderNothingIsWritten)
{
    PartnerCallLog::SetDataDirectory("");
    PartnerSdks::Get().social.ActivateApp();
    // With the folder back before the outbox is read, a call that was held back and written on
    // this switch would show up too.
    PartnerCallLog::SetDataDirectory(dir.path());
    EXPECT_TRUE(Outbox("social").empty());
}

TEST_F(PartnerStandInsTest, SecretsAreNotWrittenOut)
{
    PartnerSdks::Get().adMediation.SetSdkKey("very-secret-key");
    AttributionConfig config;
    config.appToken = "very-secret-token";
    PartnerSdks::Get().attribution.Start(config);
    for (const char* partner : {"ad_mediation", "attribution"}) {
        std::ifstream in(PartnerCallLog::OutboxPath(dir.path(), partner));
        // Searching the raw text, not parsed fields, finds a secret under any key or nesting. Both
        // secrets share the prefix looked for.
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ(text.find("very-secret"), std::string::npos) << partner;
    }
}

TEST_F(PartnerStandInsTest, TheAdMediationNoticeArrivesAFrameLater)
{
    AdMediation& ads = PartnerSdks::Get().adMediation;
    ads.SetConsentRequirement(ConsentRequirement::Applies);
    int notices = 0;
    ConsentRequirement seen = ConsentRequirement::Unknown;
    ads.SetInitializedHandler([&](const AdMediationConfiguration& c) {
        ++notices;
        seen = c.consentRequirement;
    });
    ads.InitializeSdk();  // no key: refused, no notice ever
    ads.Pump(100);
    EXPECT_EQ(notices, 0);
    ads.SetSdkKey("k");
    ads.InitializeSdk();  // in frame 0
    // The first pump after the call must not deliver. The two after it must bring one notice
    // between them, so it is neither lost nor repeated.
    ads.Pump(0);
    EXPECT_EQ(notices, 0);
    ads.Pump(1);
    ads.Pump(2);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(seen, ConsentRequirement::Applies);
}

TEST_F(PartnerStandInsTest, RemoteConfigurationAnswersTheServerFileOrTheDefaults)
{
    RemoteConfig& config = PartnerSdks::Get().remoteConfig;
    config.SetDefaults({{"ab_test", 0}, {"ab_group", ""}});
    const struct {
        const char* what;
        const char* server;  // null: no file
        const char* group;
        std::int64_t test;
    } cases[] = {
        {"no server", nullptr, "", 0},
        {"broken server file", "{not json", "", 0},
        {"values", R"({"ab_group": "B", "ab_test": 7})", "B", 7},
        {"a number as text", R"({"ab_test": "12"})", "", 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Values activated in one case must not carry over into the next, so every case starts
        // from reset SDKs and sets its defaults again.
        PartnerSdks::Reset();
        RemoteConfig& fresh = PartnerSdks::Get().remoteConfig;
        fresh.SetDefaults({{"ab_test", 0}, {"ab_group", ""}});
        const std::string path = dir.File("remote_config.json");
        // All cases share this path. A case without a server must not find the file an earlier one
        // wrote.
        std::remove(path.c_str());
        if (c.server) std::ofstream(path) << c.server;
        fresh.SetServerFile(path);
        fresh.Fetch(0);
        fresh.Activate();
        EXPECT_EQ(fresh.GetString("ab_group"), c.group);
        // In the last case the text "12" must read as the number 12, while ab_group, which that
        // file lacks, falls back to its default.
        EXPECT_EQ(fresh.GetLong("ab_test"), c.test);
    }
    (void)config;
}

}  // namespace
}  // namespace bc
