// Level reports: queued until the start-up has finished and then sent in arrival order, with
// their parameters, frame rates, milestones and session times.
#include <gtest/gtest.h>

#include <filesystem>

#include "partners/PartnerSdks.h"
#include "sdk/TarvixIntegration.h"
#include "sdk/TimeUtils.h"
#include "SdkFixture.h"

namespace bc {
namespace {

// Clock reading in seconds, moved by hand and shared by the tests of this file. Nothing resets it
// between tests, so expectations must rest on differences, never on its absolute value.
std::int64_t g_now = 1'700'000'000;

// Puts a TarvixIntegration on the persistent scene under the name the launcher uses, but makes no
// launcher. The start-up therefore finishes exactly when a test calls Initialised().
class TarvixIntegrationTest : public test::SdkFixture {
protected:
    TarvixIntegrationTest()
    {
        TimeUtils::SetClock([] { return g_now; });
        Scene& persistent = engine.scenes().persistentScene();
        persistent.CreateGameObject(TarvixLauncher::MethodsObjectName).AddComponent<TarvixIntegration>();
    }
    // The clock is static state, so the lambda set in the constructor is withdrawn here instead of
    // staying in place for later tests.
    ~TarvixIntegrationTest() override { TimeUtils::SetClock(nullptr); }

    static void Start(const char* level = "level_1") { TarvixIntegration::RaiseLevelStartEvent(level, true, "", ""); }
    static void Finish(LevelFinishedResult result = LevelFinishedResult::win)
    {
        TarvixIntegration::RaiseLevelFinishedEvent("level_1", result, "", "", "");
    }
    // Raises the event that marks the end of the start-up. The queue is emptied inside this call;
    // no frame has to run afterwards.
    static void Initialised() { TarvixLauncher::m_OnTarvixInitialized().Raise("test"); }
};

TEST_F(TarvixIntegrationTest, ReportsBeforeTheStartUpWaitAndGoOutInArrivalOrder)
{
    Start();
    RunFrames(5);
    Finish(LevelFinishedResult::lose);
    EXPECT_EQ(TarvixIntegration::QueuedEvents(), 2u);
    EXPECT_TRUE(LoggedEvents().empty());
    Initialised();
    EXPECT_EQ(TarvixIntegration::QueuedEvents(), 0u);
    // The init event of a first launch goes directly, before the queue is emptied.
    EXPECT_EQ(LoggedEvents(), (std::vector<std::string>{"Init", "level_start", "level_end"}));
    // EventParameters looks an event up by name and, where the name occurs more than once, by a
    // zero-based index. Each parameter is an object with a "type" and a "value".
    const nlohmann::json end = EventParameters("level_end");
    EXPECT_EQ(end["result"]["value"], "lose");
    EXPECT_EQ(end["time"]["type"], "long");
    EXPECT_EQ(PartnerSdks::Get().analytics.userProperties().at("screen"), "menu");
    EXPECT_EQ(PartnerSdks::Get().analytics.userProperties().at("level_id"), "level_1");
}

TEST_F(TarvixIntegrationTest, ParametersFollowTheCallsArguments)
{
    Initialised();
    Start();
    RunFrames(70);  // two frame-rate samples
    // Session time follows this clock and not the frames: the 70 frames above add nothing, and the
    // finish reports exactly 42.
    g_now += 42;
    Finish();
    const nlohmann::json start = EventParameters("level_start");
    // Start() passes empty strings for skin and type. An empty argument leaves its key out
    // altogether; it is not sent as an empty value.
    EXPECT_FALSE(start.contains("skin"));
    EXPECT_FALSE(start.contains("type"));
    EXPECT_EQ(start["level_id"]["type"], "string");
    const nlohmann::json end = EventParameters("level_end");
    EXPECT_EQ(end["time"]["value"], 42);
    EXPECT_EQ(end["ad_time"]["value"], 0);
    EXPECT_EQ(end["fps_avg"]["value"], 59);  // 1 / (1/60 s in floats), truncated
    EXPECT_EQ(end["fps_perc_1"]["type"], "long");
    EXPECT_FALSE(end.contains("reason"));

    // Non-empty optional arguments are carried; a finish without a start has no frame rates.
    TarvixIntegration::RaiseLevelStartEvent("level_2", false, "red", "race");
    // The start just above passes false as its second argument where Start() passes true, and the
    // finish that follows carries no fps_avg. The empty fourth argument leaves out "enemy" in the
    // same way as an empty skin.
    TarvixIntegration::RaiseLevelFinishedEvent("level_2", LevelFinishedResult::manual_restart, "why", "", "race");
    EXPECT_EQ(EventParameters("level_start", 1)["skin"]["value"], "red");
    EXPECT_EQ(EventParameters("level_start", 1)["type"]["value"], "race");
    const nlohmann::json restart = EventParameters("level_end", 1);
    EXPECT_EQ(restart["result"]["value"], "manual_restart");
    EXPECT_EQ(restart["reason"]["value"], "why");
    EXPECT_FALSE(restart.contains("enemy"));
    EXPECT_FALSE(restart.contains("fps_avg"));
}

TEST_F(TarvixIntegrationTest, ASecondStartStopsTheFirstSampling)
{
    Start();
    Start();
    // Both starts come before Initialised(), so sampling begins with the call itself and not with
    // the sending of the report. The message is matched letter for letter, its spelling included.
    EXPECT_TRUE(Logged("FPS measurment was not over properly! Force stop previos measurment."));
    EXPECT_TRUE(TarvixIntegration::MeasureTool().m_isMeasuring);
}

TEST_F(TarvixIntegrationTest, MilestonesAtTheFourthNinthAndNineteenthFinish)
{
    Initialised();
    std::vector<std::string> milestones;
    for (int finish = 1; finish <= 20; ++finish) {
        // Only the events added by this one finish are looked at, which ties each milestone to the
        // finish that raised it.
        const std::size_t before = LoggedEvents().size();
        // Finish 9 is a multiple of 3 and so a manual restart, yet it still has to bring the
        // second milestone.
        Finish(finish % 3 ? LevelFinishedResult::win : LevelFinishedResult::manual_restart);  // restarts count too
        const std::vector<std::string> events = LoggedEvents();
        for (std::size_t i = before; i < events.size(); ++i)
            if (events[i].rfind("opt_", 0) == 0) milestones.push_back(std::to_string(finish) + ":" + events[i]);
    }
    // Each milestone names the level that comes next: the fourth finish gives opt_lvl_5. Finish 20
    // raises nothing more.
    EXPECT_EQ(milestones, (std::vector<std::string>{"4:opt_lvl_5", "9:opt_lvl_10", "19:opt_lvl_20"}));
    EXPECT_EQ(ExternalData::ReadStatsFromFile()->LevelCount(), 20);
}

TEST_F(TarvixIntegrationTest, ALongStayInTheBackgroundStartsANewSession)
{
    // The two cases sit on either side of the limit. After 299 seconds away the session goes on
    // with the 10 seconds already played, not 309, since time away is not counted; after 300 it
    // begins again at 0.
    for (const auto& [seconds, expected] : {std::pair{299, 10}, std::pair{300, 0}}) {
        Initialised();
        TarvixIntegration::SdkInitilizeComplete();
        Start();  // the session begins now
        g_now += 10;
        TarvixIntegration::UpdateTimersStateOnPause(true);
        g_now += seconds;
        TarvixIntegration::UpdateTimersStateOnPause(false);
        Finish();
        const std::vector<std::string> events = LoggedEvents();
        int ends = 0;
        for (const std::string& e : events) ends += e == "level_end";
        // The second round runs in the same fixture, so the log still holds the first round's
        // level_end. The index ends - 1 picks the newest one.
        EXPECT_EQ(EventParameters("level_end", ends - 1)["time"]["value"], expected) << seconds << " s away";
    }
}

TEST_F(TarvixIntegrationTest, AStatisticsFileThatCannotBeWrittenLosesNoReport)
{
    // A folder where the file should be: unreadable as a record, impossible to replace.
    std::filesystem::create_directory(ExternalData::StatsFilePath());
    Initialised();
    EXPECT_NO_THROW(Finish());
    EXPECT_NO_THROW(Finish());
    // The failed write shows up as a log line only; it must not stop the report that is being
    // raised.
    EXPECT_TRUE(Logged("statsInfo.uid"));
    int ends = 0;
    for (const std::string& e : LoggedEvents()) ends += e == "level_end";
    EXPECT_EQ(ends, 2);
    // Read from the record in memory, because the file can give nothing back here. Two finishes
    // give 2, so the failed write did not reset the count.
    EXPECT_EQ(ExternalData::StatsData().LevelCount(), 2);  // counted on in memory
}

TEST_F(TarvixIntegrationTest, RemoteConfigurationSetsOrClearsTheABProperties)
{
    TarvixIntegration::OnRecivedRemoteConfig("B", 3);
    EXPECT_EQ(PartnerSdks::Get().analytics.userProperties().at("ab_group"), "B");
    EXPECT_EQ(PartnerSdks::Get().analytics.userProperties().at("ab_test"), "3");
    // An empty group with test 0 removes both properties. Storing "" and "0" instead would leave
    // the user marked as part of a test.
    TarvixIntegration::OnRecivedRemoteConfig("", 0);
    EXPECT_FALSE(PartnerSdks::Get().analytics.userProperties().contains("ab_group"));
    EXPECT_FALSE(PartnerSdks::Get().analytics.userProperties().contains("ab_test"));
}

}  // namespace
}  // namespace bc
