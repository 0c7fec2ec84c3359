// The publisher SDK in the game as it ships: headless runs keep going with the consent dialogue
// answered by --consent, and the next launch keeps the id and the answer without asking.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Game.h"
#include "engine/core/Log.h"
#include "sdk/AnonymusUserData.h"
#include "sdk/UidRecordFile.h"
#include "support/TempDir.h"

namespace bc {
namespace {

class PublisherSdkRunTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetLevel(LogLevel::Error); }
    void TearDown() override
    {
        Log::SetFile("");
        Log::SetLevel(LogLevel::Info);
    }
    std::optional<AnonymusUserData> StoredUser() const
    {
        std::string json, problem;
        if (UidRecordFile::Read(dir.File("identifier.uid"), json, problem) != UidRecordFile::ReadStatus::Ok) return {};
        return AnonymusUserData::FromJson(json);
    }
    std::string LogText() const
    {
        Log::SetFile("");  // flushes what the game wrote
        std::ifstream in(dir.File("log.txt"));
        return {std::istreambuf_iterator<char>(in), {}};
    }
    test::TempDir dir;
};

TEST_F(PublisherSdkRunTest, ASecondLaunchKeepsTheIdAndTheAnswerWithoutAsking)
{
    ASSERT_EQ(RunGame({"--headless", "--frames", "30", "--consent", "decline", "--data-dir", dir.path()}), ExitOk);
    const std::optional<AnonymusUserData> first = StoredUser();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->ConsentStaus(), 2);
    EXPECT_TRUE(std::filesystem::exists(dir.File("analytics/analytics_platform.jsonl")));

    // No --consent now: a dialogue would wait for a player who never comes, and the start-up
    // would not finish within the run.
    std::filesystem::remove(dir.File("log.txt"));
    Log::SetLevel(LogLevel::Info);
    ASSERT_EQ(RunGame({"--headless", "--frames", "30", "--data-dir", dir.path()}), ExitOk);
    EXPECT_NE(LogText().find("INIT_SEQUENCE_FULLY_COMPLETE"), std::string::npos);
    const std::optional<AnonymusUserData> second = StoredUser();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->UUID(), first->UUID());
    EXPECT_EQ(second->ConsentStaus(), 2);
}

TEST_F(PublisherSdkRunTest, TheAutoplayBotAnswersTheDialogueThroughThePointer)
{
    testing::internal::CaptureStdout();
    ASSERT_EQ(RunGame({"--headless", "--autoplay", "--data-dir", dir.path()}), ExitOk);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "{\"level\":1,\"result\":\"win\",\"play_time\":14.87,\"coins\":14,\"money_total\":14}\n");
    ASSERT_TRUE(StoredUser());
    EXPECT_EQ(StoredUser()->ConsentStaus(), 1);
}

// The first launch's "Init" event names the device the game draws with: the GL driver's renderer
// in a window, "null" headless, whatever an earlier run in the same process drew with.
TEST_F(PublisherSdkRunTest, TheInitEventNamesTheGraphicsDeviceTheWindowDrawsWith)
{
    auto gpuOfInit = [](const std::string& analytics) {
        std::ifstream in(analytics);
        for (std::string line; std::getline(in, line);) {
            const nlohmann::json call = nlohmann::json::parse(line);
            const nlohmann::json& params = call["parameters"];
            if (call["name"] != "LogEvent" || params.empty() || params[0]["value"] != "Init") continue;
            for (const nlohmann::json& p : params)
                if (p["name"] == "GPU") return p["value"].get<std::string>();
        }
        return std::string("(no Init event)");
    };
    test::TempDir window, headless;
    ASSERT_EQ(RunGame({"--offscreen", "--frames", "30", "--consent", "accept", "--data-dir", window.path()}), ExitOk);
    const std::string drawnWith = gpuOfInit(window.File("analytics/analytics_platform.jsonl"));
    EXPECT_NE(drawnWith, "null");
    EXPECT_NE(drawnWith, "(no Init event)");
    EXPECT_NE(drawnWith, "?");  // the driver answered
    ASSERT_EQ(RunGame({"--headless", "--frames", "30", "--consent", "accept", "--data-dir", headless.path()}), ExitOk);
    EXPECT_EQ(gpuOfInit(headless.File("analytics/analytics_platform.jsonl")), "null");
}

TEST_F(PublisherSdkRunTest, ABadConsentAnswerIsABadArgument)
{
    EXPECT_EQ(RunGame({"--headless", "--consent", "maybe", "--data-dir", dir.path()}), ExitBadArguments);
    EXPECT_EQ(RunGame({"--headless", "--consent", "--data-dir", dir.path()}), ExitBadArguments);
}

TEST_F(PublisherSdkRunTest, ABrokenSettingsAssetStopsTheGameWithOneLine)
{
    test::TempDir content;
    for (const auto& entry : std::filesystem::directory_iterator(BOLTCART_SOURCE_CONTENT_DIR))
        std::filesystem::copy(entry.path(), content.File(entry.path().filename().string()));
    std::ofstream(content.File("TarvixSettings.json"), std::ios::trunc) << R"({"general": {}})";
    EXPECT_EQ(RunGame({"--headless", "--frames", "2", "--content", content.path(), "--data-dir", dir.path()}),
              ExitBadData);
}

}  // namespace
}  // namespace bc
