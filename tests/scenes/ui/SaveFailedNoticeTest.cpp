// The notice that the player's progress is held only in memory: shown while saves fail, over
// any screen and across a scene change, gone with the first save that succeeds, and never in
// the way of a press.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRegistry.h"
#include "screens/SaveFailedNotice.h"
#include "support/HeadlessGame.h"

namespace bc {
namespace {

GameObject* Notice() { return SceneManager::Instance().activeScene()->Find("SaveFailedNotice"); }

TEST(SaveFailedNoticeTest, ShowsWhileSavesFailAndGoesWithTheFirstThatSucceeds)
{
    Log::SetLevel(LogLevel::Off);
    test::HeadlessGame game;
    game.RunFrames(2);
    EXPECT_EQ(Notice(), nullptr);

    game.prefs.SetSavesFail(true);
    PlayerPrefs::SetInt("MoneyTotal", 9);
    EXPECT_FALSE(PlayerPrefs::Save());
    game.RunFrames(1);
    GameObject* notice = Notice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(SceneManager::Instance().activeScene()->Find("SaveFailedNoticeText")->GetComponent<Text>()->text(),
              SaveFailedNotice::Message);
    // A hold anywhere drives: a press on the notice reaches what lies below it.
    const Rect r = notice->GetComponent<Image>()->screenRect();
    const UIElement* top = UIRegistry::HitTest(SceneManager::Instance(), r.min + r.size * 0.5f);
    EXPECT_TRUE(!top || !top->gameObject().GetComponentInParent<SaveFailedNotice>());

    // The scene change saves (and fails) again; the new scene's notice still shows.
    game.Reload();
    game.RunFrames(1);
    EXPECT_NE(Notice(), nullptr);

    game.prefs.SetSavesFail(false);
    EXPECT_TRUE(PlayerPrefs::Save());
    game.RunFrames(1);
    EXPECT_EQ(Notice(), nullptr);
    EXPECT_EQ(std::get<int>(game.prefs.Saved().find("MoneyTotal")->second), 9) << "the retry wrote what was pending";
}

}  // namespace
}  // namespace bc
