// Where next leads after a win: the next level when the unlock bar did not complete, the
// lootbox scene (after its background load has begun and the fade has run) when it did.
#include <gtest/gtest.h>

#include "screens/ScreensFixture.h"

namespace bc {
namespace {

class WinScreenNextTest : public test::ScreensFixture {
protected:
    void Win()
    {
        BroadcastGameOver(true);
        ASSERT_FALSE(o.next->interactable()) << "nothing enables next before the bar has run";
        RunFrames(1);  // the bar's Start: arithmetic, writes and AllowNext
    }
};

TEST_F(WinScreenNextTest, BarNotCompletedLeadsToTheNextLevel)
{
    PlayerPrefs::SetInt(PlayerPrefsService::Level.Name, 2);
    Build();
    Win();
    EXPECT_FALSE(o.win->IsLootboxNext());
    EXPECT_TRUE(o.next->interactable());
    EXPECT_EQ(o.loader->Operation(), nullptr) << "no lootbox load without an unlock";
    const int buildsBefore = builds;
    Click(*o.next);
    EXPECT_EQ(builds, buildsBefore + 1);
    EXPECT_EQ(PlayerPrefsService::GetIntValue(PlayerPrefsService::Level), 3);
    EXPECT_FALSE(PlayerPrefsService::GetBoolValue(PlayerPrefsService::IsFirstTimeLaunch));
    EXPECT_EQ(lootboxBuilds, 0);
}

TEST_F(WinScreenNextTest, CompletedBarLoadsTheLootboxAndSwitchesAfterTheFade)
{
    PlayerPrefs::SetInt(PlayerPrefsService::Level.Name, 2);
    PlayerPrefs::SetFloat(PlayerPrefsService::SkinProgress.Name, 0.76f);
    Build();
    Win();
    EXPECT_TRUE(o.win->IsLootboxNext());
    ASSERT_NE(o.loader->Operation(), nullptr);
    EXPECT_FALSE(o.loader->Operation()->isDone());
    EXPECT_TRUE(o.next->interactable()) << "the load reports at once, long before it is prepared";
    RunFrames(SceneManager::AsyncPrepareFrames + 2);
    EXPECT_EQ(ActiveScene(), "Test") << "activation is held back until next";

    Click(*o.next);
    Click(*o.next);  // a second press starts a second fade; the first to finish lets it go
    EXPECT_EQ(ActiveScene(), "Test");
    RunFrames(20);  // 0.25 s of fade and the switch
    EXPECT_EQ(lootboxBuilds, 1);
    EXPECT_EQ(ActiveScene(), "Lootbox");
    EXPECT_EQ(PlayerPrefsService::GetIntValue(PlayerPrefsService::Level), 2)
        << "the lootbox scene moves the level on, not the win screen";
}

// A lootbox scene that cannot be loaded must not strand the player on the win screen.
TEST_F(WinScreenNextTest, LootboxSceneThatCannotLoadFallsBackToTheNextLevel)
{
    withLootboxScene = false;
    PlayerPrefs::SetInt(PlayerPrefsService::Level.Name, 2);
    PlayerPrefs::SetFloat(PlayerPrefsService::SkinProgress.Name, 0.9f);
    Build();
    int sceneLoaded = 0;
    o.loader->SceneLoaded.Subscribe(Event<>::Handler::Function([&] { ++sceneLoaded; }));
    Win();
    EXPECT_EQ(sceneLoaded, 0) << "no load began";
    EXPECT_EQ(PlayerPrefsService::GetIntValue(PlayerPrefsService::SkinNumber), 1) << "the unlock still counts";
    EXPECT_FALSE(o.win->IsLootboxNext());
    ASSERT_TRUE(o.next->interactable());
    const int buildsBefore = builds;
    Click(*o.next);
    EXPECT_EQ(builds, buildsBefore + 1);
    EXPECT_EQ(PlayerPrefsService::GetIntValue(PlayerPrefsService::Level), 3);
}

}  // namespace
}  // namespace bc
