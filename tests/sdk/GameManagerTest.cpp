// The run reports of the game scene: progression events with the play time, and the level
// reports of the publisher SDK.
#include <gtest/gtest.h>

#include "engine/di/SignalBus.h"
#include "messaging/GameEvents.h"
#include "messaging/GameSignals.h"
#include "sdk/GameManager.h"
#include "sdk/TarvixIntegration.h"
#include "services/PlayerPrefsService.h"
#include "SdkFixture.h"

namespace bc {
namespace {

// Drives the run reports by firing game signals on a local bus and letting frames pass, then reads
// the results from the analytics outbox and the publisher SDK's events. A ready signal starts a
// run, and a game-over or restart signal ends it. Play time grows only with the frames run in
// between, so the tests set the level and time scale before the step they affect.
class GameManagerTest : public test::SdkFixture {
protected:
    GameManagerTest()
    {
        // The signals are declared before Construct hands the bus to the manager.
        bus.DeclareSignal<VehicleReadyEvent>();
        bus.DeclareSignal<GameOverEvent>();
        bus.DeclareSignal<GameSignals::GameRestartEvent>();
        manager.Construct(bus);
    }
    // The progression events as "Status Level_N PlayTime_T".
    std::vector<std::string> Progressions() const
    {
        std::vector<std::string> out;
        for (const nlohmann::json& call : Outbox("analytics_sdk")) {
            if (call["name"] != "NewProgressionEvent") continue;
            std::string text;
            // Joins the parameter values with single spaces, giving for example "Fail Level_1
            // PlayTime_1".
            for (const auto& p : call["parameters"]) text += (text.empty() ? "" : " ") + p["value"].get<std::string>();
            out.push_back(text);
        }
        return out;
    }
    void Play(float seconds)
    {
        // The added half rounds to the nearest frame instead of cutting off: 2.5 s gives 150.5, so
        // 150 frames.
        for (int frames = static_cast<int>(seconds * 60.0f + 0.5f); frames > 0; --frames) RunFrames(1);
    }

    SignalBus bus;
    GameManager& manager = scene().CreateGameObject("GameManager").AddComponent<GameManager>();
};

TEST(GameManagerRoundingTest, HalvesGoToTheEvenNeighbour)
{
    // 2.5 and 0.5 go down while 3.5 and 1.5 go up, which tells this rule apart from rounding
    // halves away from zero.
    const std::pair<float, int> cases[] = {{2.5f, 2}, {3.5f, 4}, {0.5f, 0}, {1.5f, 2}, {2.4f, 2}, {2.6f, 3}};
    for (const auto& [seconds, expected] : cases) EXPECT_EQ(GameManager::RoundedPlayTime(seconds), expected) << seconds;
}

TEST_F(GameManagerTest, AWonRunReportsItsLevelAndPlayTime)
{
    PlayerPrefsService::SetIntValue(PlayerPrefsService::Level, 3);
    bus.Fire<VehicleReadyEvent>();
    Play(2.5f);
    GameOverEvent win;
    win.IsWin = true;
    bus.Fire(win);
    ASSERT_EQ(Progressions().size(), 2u);
    EXPECT_EQ(Progressions()[0], "Start Level_3");
    // 2.5 s of frames counted in floats lands a hair either side of 2.5; either way 2 or 3.
    EXPECT_EQ(Progressions()[1], "Complete Level_3 PlayTime_" + std::to_string(GameManager::RoundedPlayTime(manager.PlayTimer())));
    EXPECT_NEAR(manager.PlayTimer(), 2.5f, 0.02f);
    // The start and end reports both wait in the queue because the SDK has not finished
    // initialising in this test.
    EXPECT_EQ(TarvixIntegration::QueuedEvents(), 2u);
}

TEST_F(GameManagerTest, StoppedTimeIsNotPlayTimeAndARestartReportsAFail)
{
    bus.Fire<VehicleReadyEvent>();
    Play(1.0f);
    Time::SetTimeScale(0);
    // These 300 frames run at time scale 0 and must add nothing to the timer.
    Play(5.0f);
    Time::SetTimeScale(1);
    bus.Fire<GameSignals::GameRestartEvent>();
    EXPECT_NEAR(manager.PlayTimer(), 1.0f, 0.05f);
    EXPECT_EQ(Progressions().back(), "Fail Level_1 PlayTime_1");
    // Completing initialisation releases the queued level reports; only then can they be found
    // among the logged events.
    TarvixIntegration::SdkInitilizeComplete();
    EXPECT_EQ(EventParameters("level_end")["result"]["value"], "manual_restart");
    EXPECT_EQ(EventParameters("level_start")["level_id"]["value"], "level_1");
}

TEST_F(GameManagerTest, ASecondReadySignalDoesNotCountTimeTwice)
{
    bus.Fire<VehicleReadyEvent>();
    bus.Fire<VehicleReadyEvent>();
    Play(1.0f);
    EXPECT_NEAR(manager.PlayTimer(), 1.0f, 0.05f);
}

}  // namespace
}  // namespace bc
