// The screens as the composed game scene wires them, pressed through the input layer as the
// player (and the autoplay bot) would: the title's start button leads into the run display,
// the HUD labels are fed, and the lootbox scene's collect button moves the player on.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRegistry.h"
#include "garage/UIScreen.h"
#include "scenes/GameContent.h"
#include "scenes/ui/UiNames.h"
#include "services/PlayerPrefsService.h"
#include "support/HeadlessGame.h"

namespace bc {
namespace {

Scene& Active() { return *SceneManager::Instance().activeScene(); }

// Presses and releases over the centre of the named button. False when it is not on screen or
// something else lies on top of it.
bool Click(test::HeadlessGame& game, const char* name)
{
    GameObject* object = Active().Find(name);
    Button* button = object ? object->GetComponent<Button>() : nullptr;
    if (!button) return false;
    const Rect r = button->screenRect();
    const Vector2 centre = r.min + r.size * 0.5f;
    UIElement* top = UIRegistry::HitTest(SceneManager::Instance(), centre);
    if (!top || top->gameObject().GetComponentInParent<Button>() != button) return false;
    game.input.Press(centre);
    game.RunFrames(1);
    game.input.Release(centre);
    game.RunFrames(1);
    return true;
}

bool Shown(const char* screen) { return Active().Find(screen)->GetComponent<UIScreen>()->IsShown(); }

TEST(GameScreensFlowTest, FirstLaunchTitleStartLeadsIntoTheRunDisplay)
{
    Log::SetLevel(LogLevel::Warn);
    test::HeadlessGame game;
    game.RunFrames(3);  // the starter vehicle assembles on the first frame
    ASSERT_TRUE(Shown(UiNames::TitleScreen));
    EXPECT_FALSE(Shown(UiNames::GameScreen));
    EXPECT_EQ(Active().Find(UiNames::PressPrompt), nullptr);

    ASSERT_TRUE(Click(game, UiNames::TitleStartButton));
    game.RunFrames(1);
    EXPECT_FALSE(Shown(UiNames::TitleScreen));
    ASSERT_TRUE(Shown(UiNames::GameScreen));
    EXPECT_EQ(Active().Find("LevelText")->GetComponent<Text>()->text(), "Level 1");
    EXPECT_EQ(Active().Find("MoneyText")->GetComponent<Text>()->text(), "0");
    EXPECT_NE(Active().Find(UiNames::PressPrompt), nullptr) << "the run starts with the press prompt";
    EXPECT_EQ(Active().Find(UiNames::HelpButton), nullptr);
    EXPECT_FALSE(Shown(UiNames::WinScreen));
    EXPECT_FALSE(Shown(UiNames::LoseScreen));

    // Reset is on top where it is drawn, and reloads the level.
    Ref<GameObject> oldScreen = Active().Find(UiNames::GameScreen);
    ASSERT_TRUE(Click(game, UiNames::ResetButton));
    game.RunFrames(1);
    EXPECT_FALSE(oldScreen) << "the scene was loaded again";
    EXPECT_FALSE(Shown(UiNames::GameScreen));
    EXPECT_EQ(PlayerPrefsService::GetIntValue(PlayerPrefsService::Level), 1);
}

TEST(GameScreensFlowTest, LootboxCollectAdvancesTheLevelAndReturnsToTheGameScene)
{
    Log::SetLevel(LogLevel::Warn);
    test::HeadlessGame game([] {
        test::HeadlessGame::ReturningPlayer()();
        PlayerPrefs::SetInt("Level", 4);
    });
    SceneManager& scenes = SceneManager::Instance();
    scenes.LoadScene(LootboxSceneIndex);
    game.RunFrames(1);
    ASSERT_EQ(Active().buildIndex(), LootboxSceneIndex);
    EXPECT_NE(Active().Find("Main Camera"), nullptr);

    // A press beside the button changes nothing.
    game.input.Press({5, 5});
    game.RunFrames(1);
    game.input.Release({5, 5});
    game.RunFrames(2);
    ASSERT_EQ(Active().buildIndex(), LootboxSceneIndex);

    ASSERT_TRUE(Click(game, UiNames::CollectButton));
    game.RunFrames(1);
    EXPECT_EQ(Active().buildIndex(), GameSceneIndex);
    game.prefs.Restart();  // what a crash right now would leave: the advance was saved
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("IsFirstTimeLaunch", 1), 0);
}

}  // namespace
}  // namespace bc
