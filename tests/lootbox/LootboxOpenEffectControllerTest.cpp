// The second way to open a box: its icons show the granted parts (and no more than the box
// holds), its grant reaches the store like the scene manager's, and its opening fires "Open"
// at once and "Show" once the open time has passed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "grid/GridPartInfo.h"
#include "lootbox/LootboxOpenEffectController.h"
#include "services/PlayerPrefsService.h"
#include "support/HeadlessGame.h"

namespace bc {
namespace {

class LootboxOpenEffectControllerTest : public ::testing::Test {
protected:
    LootboxOpenEffectControllerTest()
    {
        Scene& scene = game.scene();
        GameObject& object = scene.CreateGameObject("OpenEffect");
        controller = &object.AddComponent<LootboxOpenEffectController>();
        box = &scene.CreateGameObject("Box");
        box->SetActive(false);
        boxAnimator = &box->AddComponent<Animator>();
        itemsAnimator = &scene.CreateGameObject("Items").AddComponent<Animator>();
        controller->SetLootbox(box, boxAnimator, itemsAnimator);
        std::vector<Image*> images;
        for (int i = 0; i < 3; ++i) images.push_back(&scene.CreateGameObject("Icon").AddComponent<Image>());
        icons = images;
        controller->SetItemIcons(images);
        controller->SetLootboxes({LootboxContent({Part("wheel_large")}),
                                  LootboxContent({Part("steel_1x1"), Part("fuel_small"), Part("block_1x1")})});
    }
    const GridPartInfo* Part(const std::string& id) const { return game.content.FindGridPart(id); }

    test::HeadlessGame game{test::HeadlessGame::ReturningPlayer()};  // no slow-motion start: time runs at 1
    LootboxOpenEffectController* controller = nullptr;
    GameObject* box = nullptr;
    Animator* boxAnimator = nullptr;
    Animator* itemsAnimator = nullptr;
    std::vector<Image*> icons;
};

TEST_F(LootboxOpenEffectControllerTest, IconsShowTheBoxAndSurplusIconsHide)
{
    PlayerPrefsService::SetBoolValue(PlayerPrefsService::IsNewPartsAdded, false);
    controller->SaveParts(0);  // one item for three icons: no read past the list
    EXPECT_TRUE(icons[0]->gameObject().activeSelf());
    EXPECT_EQ(icons[0]->color, Part("wheel_large")->Visual());
    EXPECT_FALSE(icons[1]->gameObject().activeSelf());
    EXPECT_FALSE(icons[2]->gameObject().activeSelf());
    EXPECT_EQ(PlayerPrefsService::GetStringValue(PlayerPrefsService::AddedParts), R"({"ID":"wheel_large","Quantity":1})");
    EXPECT_TRUE(PlayerPrefsService::GetBoolValue(PlayerPrefsService::IsNewPartsAdded));

    PlayerPrefsService::SetBoolValue(PlayerPrefsService::IsNewPartsAdded, false);
    controller->SaveParts(1);  // a full box shows on every icon again
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(icons[static_cast<std::size_t>(i)]->gameObject().activeSelf()) << i;
    EXPECT_EQ(icons[2]->color, Part("block_1x1")->Visual());

    controller->SetAllItems({});
    controller->SaveParts(7);  // an empty pool: an empty box, every icon hidden
    for (Image* icon : icons) EXPECT_FALSE(icon->gameObject().activeSelf());
}

// A scene whose manager has granted the box shows that grant: the icons change, the store not.
TEST_F(LootboxOpenEffectControllerTest, ShowingAGrantMadeElsewhereRecordsNothing)
{
    PlayerPrefsService::SetBoolValue(PlayerPrefsService::IsNewPartsAdded, false);
    PlayerPrefsService::SetStringValue(PlayerPrefsService::AddedParts, "left alone");
    controller->ShowParts(LootboxContent({Part("fuel_small"), Part("wheel_large")}));
    EXPECT_EQ(icons[0]->color, Part("fuel_small")->Visual());
    EXPECT_EQ(icons[1]->color, Part("wheel_large")->Visual());
    EXPECT_FALSE(icons[2]->gameObject().activeSelf());
    EXPECT_EQ(PlayerPrefsService::GetStringValue(PlayerPrefsService::AddedParts), "left alone");
    EXPECT_FALSE(PlayerPrefsService::GetBoolValue(PlayerPrefsService::IsNewPartsAdded));
}

TEST_F(LootboxOpenEffectControllerTest, OpenShowsTheBoxAndShowFollowsAfterTheOpenTime)
{
    const struct {
        float openTime;
        int framesBeforeShow;  // frames of 1/60 s until "Show" fires
    } cases[] = {{0.25f, 15}, {0.0f, 0}, {-1.0f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.openTime);
        const std::size_t shownBefore = itemsAnimator->FiredTriggers().size();
        controller->SetOpenTime(c.openTime);
        controller->OpenLootbox();
        EXPECT_TRUE(box->activeSelf());
        EXPECT_EQ(boxAnimator->FiredTriggers().back(), "Open");
        int frames = 0;
        while (itemsAnimator->FiredTriggers().size() == shownBefore && frames < 100) {
            game.RunFrames(1);
            ++frames;
        }
        EXPECT_NEAR(frames, c.framesBeforeShow, 1);  // a float sum of frame times may land just short
        EXPECT_EQ(itemsAnimator->FiredTriggers().back(), "Show");
    }
}

}  // namespace
}  // namespace bc
