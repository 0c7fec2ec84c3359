// The screen flow of one scene: title or game screen at vehicle-ready, the in-run notices, the
// win/lose latch on the first game over, and the buttons that restart or move on.
#include <gtest/gtest.h>

#include "messaging/GameEventsHandler.h"
#include "screens/ScreensFixture.h"

namespace bc {
namespace {

class ScreenFlowTest : public test::ScreensFixture {};

TEST_F(ScreenFlowTest, VehicleReadyShowsTheTitleOnlyOnTheFirstLaunch)
{
    for (bool firstLaunch : {true, false}) {
        SCOPED_TRACE(firstLaunch ? "first launch" : "later launch");
        SetFirstLaunch(firstLaunch);
        Build();
        gameStarts = 0;
        RunFrames(1);
        ASSERT_FALSE(o.title->IsShown());
        ASSERT_FALSE(o.game->IsShown());

        bus.Fire<VehicleReadyEvent>();
        EXPECT_EQ(o.title->IsShown(), firstLaunch);
        EXPECT_EQ(o.game->IsShown(), !firstLaunch);
        if (!firstLaunch) continue;

        Click(*o.start);
        EXPECT_EQ(gameStarts, 1);
        EXPECT_FALSE(o.title->IsShown());
        EXPECT_TRUE(o.game->IsShown()) << "the start signal shows the game screen";
    }
}

// The run ends while the title is still up (say a part breaks before start is pressed): the
// game over reaches it on the signal bus, as the level spawner and the vehicle send it.
TEST_F(ScreenFlowTest, AGameOverBeforeTheStartTakesTheTitleDown)
{
    struct Case {
        const char* name;
        bool isWin;
    };
    for (const Case& c : {Case{"win", true}, Case{"loss", false}}) {
        SCOPED_TRACE(c.name);
        SetFirstLaunch(true);
        Build();
        bus.Fire<VehicleReadyEvent>();
        ASSERT_TRUE(o.title->IsShown());

        // A win travels as the shared instance on both buses; a loss is fired without one.
        GameOverEvent& gameOver = GameEventsHandler::GameOverEvent();
        gameOver.IsWin = c.isWin;
        EventManager::Broadcast(gameOver);
        if (c.isWin) {
            bus.Fire(gameOver);
        } else {
            bus.Fire<GameOverEvent>();
        }
        gameOver.IsWin = false;
        EXPECT_FALSE(o.title->IsShown());
        EXPECT_EQ(o.win->IsShown(), c.isWin);
        RunFrames(61);
        EXPECT_EQ(o.lose->IsShown(), !c.isWin);
        EXPECT_FALSE(o.title->IsShown());
    }
}

TEST_F(ScreenFlowTest, NoEnergyNoticeAndHelpButtonFollowTheirMessages)
{
    SetFirstLaunch(false);
    Build();
    bus.Fire<VehicleReadyEvent>();
    for (bool on : {true, false, true}) {
        SCOPED_TRACE(on);
        GameSignals::EnergyRanOutEvent energy;
        energy.IsRanOut = on;
        bus.Fire(energy);
        EXPECT_EQ(o.noEnergy->activeSelf(), on);
        BroadcastStuck(on);
        EXPECT_EQ(o.help->gameObject().activeSelf(), on);
    }
}

// Help is a second reset: both report the manual restart first and then reload the level.
TEST_F(ScreenFlowTest, ResetAndHelpReportTheRestartThenReloadTheSameLevel)
{
    PlayerPrefs::SetInt(PlayerPrefsService::Level.Name, 4);
    PlayerPrefsService::SetBoolValue(PlayerPrefsService::IsNewLevel, true);
    SetFirstLaunch(false);
    for (bool help : {false, true}) {
        SCOPED_TRACE(help ? "help" : "reset");
        Build();
        bus.Fire<VehicleReadyEvent>();
        BroadcastStuck(true);
        restarts = 0;
        const int buildsBefore = builds;

        Click(help ? *o.help : *o.reset);
        EXPECT_EQ(restarts, 1);
        EXPECT_FALSE(reloadPendingAtRestart) << "the restart is reported before the reload is asked for";
        EXPECT_EQ(builds, buildsBefore + 1) << "the scene was reloaded";
        EXPECT_EQ(PlayerPrefsService::GetIntValue(PlayerPrefsService::Level), 4);
        EXPECT_FALSE(PlayerPrefsService::GetBoolValue(PlayerPrefsService::IsNewLevel));
        EXPECT_FALSE(o.game->IsShown()) << "the new scene starts with its screens hidden";
    }
}

// The first game over decides; the later one of the other kind changes nothing.
TEST_F(ScreenFlowTest, FirstGameOverLatchesBothScreens)
{
    struct Case {
        const char* name;
        bool firstIsWin;
    };
    for (const Case& c : {Case{"win then loss", true}, Case{"loss then win", false}}) {
        SCOPED_TRACE(c.name);
        SetFirstLaunch(false);
        Build();
        bus.Fire<VehicleReadyEvent>();
        ASSERT_TRUE(o.game->IsShown());

        BroadcastGameOver(c.firstIsWin);
        EXPECT_FALSE(o.game->IsShown());
        EXPECT_EQ(o.win->IsShown(), c.firstIsWin) << "a win shows at once";
        EXPECT_TRUE(o.win->Locked());
        EXPECT_TRUE(o.lose->Locked());
        RunFrames(30);
        BroadcastGameOver(!c.firstIsWin);
        RunFrames(29);  // 59 frames: just short of the lose screen's second
        EXPECT_FALSE(o.lose->IsShown());
        RunFrames(2);
        EXPECT_EQ(o.lose->IsShown(), !c.firstIsWin);
        EXPECT_EQ(o.win->IsShown(), c.firstIsWin);
        RunFrames(60);
        EXPECT_EQ(o.lose->IsShown(), !c.firstIsWin) << "the second game over starts nothing";
    }
}

TEST_F(ScreenFlowTest, LossWhileTimeStandsStillWaitsForTimeToRun)
{
    Build();
    Time::SetTimeScale(0.0f);
    BroadcastGameOver(false);
    RunFrames(300);
    EXPECT_FALSE(o.lose->IsShown()) << "one second of game time, not of real time";
    Time::SetTimeScale(1.0f);
    RunFrames(59);
    EXPECT_FALSE(o.lose->IsShown());
    RunFrames(2);
    EXPECT_TRUE(o.lose->IsShown());
}

TEST_F(ScreenFlowTest, LoseRestartReloadsTheSameLevel)
{
    PlayerPrefs::SetInt(PlayerPrefsService::Level.Name, 3);
    Build();
    BroadcastGameOver(false);
    RunFrames(61);
    ASSERT_TRUE(o.lose->IsShown());
    const int buildsBefore = builds;
    Click(*o.restart);
    EXPECT_EQ(builds, buildsBefore + 1);
    EXPECT_EQ(PlayerPrefsService::GetIntValue(PlayerPrefsService::Level), 3);
    EXPECT_EQ(lootboxBuilds, 0);
}

// A screen destroyed with the scene is neither called by the global bus nor by the signal bus.
TEST_F(ScreenFlowTest, ScreensOfAnUnloadedSceneHearNothing)
{
    Build();
    Build();  // the first scene's screens are gone
    EXPECT_EQ(EventManager::ListenerCount<GameOverEvent>(), 3u) << "game, win and lose screens of the live scene";
    EXPECT_EQ(EventManager::ListenerCount<PlayerStuckEvent>(), 1u);
    bus.Fire<VehicleReadyEvent>();
    BroadcastGameOver(true);
    RunFrames(2);
    EXPECT_TRUE(o.win->IsShown());
}

}  // namespace
}  // namespace bc
