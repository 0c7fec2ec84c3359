// What a lootbox grants reaches the store for the garage: configured boxes by number, random
// boxes from the pool (reproducible with the seed), and the damaged cases that must neither
// index outside a list nor lose a grant.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "lootbox/LootboxItemsMovement.h"
#include "engine/scene/Scene.h"
#include "grid/GridPartInfo.h"
#include "lootbox/LootboxSceneManager.h"
#include "services/PlayerPrefsService.h"
#include "support/HeadlessGame.h"

namespace bc {
namespace {

// Gives the manager two fixed boxes and reads back what it writes to the preferences, where the
// garage picks grants up. IsNewPartsAdded steers each save: while it is down a grant replaces the
// stored text, while it is up the grant is appended, so the tests set it before saving.
class LootboxSceneManagerTest : public ::testing::Test {
protected:
    LootboxSceneManagerTest()
    {
        manager = &game.scene().CreateGameObject("Lootbox").AddComponent<LootboxSceneManager>();
        // Box 0 holds the same part twice, to show that duplicates stay separate records; box 1
        // holds a single part, so the two are easy to tell apart.
        manager->SetLootboxes({LootboxContent({Part("wheel_large"), Part("wheel_large")}),
                               LootboxContent({Part("steel_1x1")})});
    }
    const GridPartInfo* Part(const std::string& id) const { return game.content.FindGridPart(id); }
    static std::string Added() { return PlayerPrefsService::GetStringValue(PlayerPrefsService::AddedParts); }

    // Declared before manager and built first: the constructor body needs its scene and its
    // content, and manager points into that scene.
    test::HeadlessGame game;
    LootboxSceneManager* manager = nullptr;
};

TEST_F(LootboxSceneManagerTest, AConfiguredBoxIsRecordedOneRecordPerItemForTheGarage)
{
    const struct {
        int num;
        const char* added;
    } cases[] = {
        {0, R"({"ID":"wheel_large","Quantity":1};{"ID":"wheel_large","Quantity":1})"},
        {1, R"({"ID":"steel_1x1","Quantity":1})"},
        {-1, R"({"ID":"wheel_large","Quantity":1};{"ID":"wheel_large","Quantity":1})"},  // no box before the first
    };
    for (const auto& c : cases) {
        // Lowering the flag marks the previous case's grant as merged. Without it the records
        // would pile up, and case 1 would find the wheels in front of its steel part.
        PlayerPrefsService::SetBoolValue(PlayerPrefsService::IsNewPartsAdded, false);
        manager->SaveParts(c.num);
        EXPECT_EQ(Added(), c.added) << c.num;
        EXPECT_TRUE(PlayerPrefsService::GetBoolValue(PlayerPrefsService::IsNewPartsAdded)) << c.num;
    }
}

// Number 5 lies past the two configured boxes, so the items are drawn from the pool instead.
TEST_F(LootboxSceneManagerTest, ARandomBoxDrawsFromThePoolReproduciblyAndAnEmptyPoolGivesAnEmptyBox)
{
    manager->SetAllItems({Part("block_1x1"), Part("fuel_small")});
    manager->SetItemsPerRandomShuffle(3);
    // The seed is set again before the second draw, because the first one has advanced the
    // generator.
    Random::InitState(7);
    const LootboxContent first = manager->GetLootBoxItems(5);
    Random::InitState(7);
    const LootboxContent again = manager->GetLootBoxItems(5);
    // Three items from a pool of two means that a part can be drawn more than once.
    ASSERT_EQ(first.Items().size(), 3u);
    EXPECT_EQ(first.Items(), again.Items()) << "the same seed draws the same box";
    for (const GridPartInfo* item : first.Items()) EXPECT_TRUE(item == Part("block_1x1") || item == Part("fuel_small"));

    manager->SetAllItems({});
    PlayerPrefsService::SetBoolValue(PlayerPrefsService::IsNewPartsAdded, false);
    manager->SaveParts(5);
    EXPECT_TRUE(manager->Granted().Items().empty());
    EXPECT_EQ(Added(), "");
}

// The flag is lowered only once. The first save raises it, so the second finds an unmerged grant
// and adds its record after a semicolon.
TEST_F(LootboxSceneManagerTest, AGrantTheGarageHasNotMergedYetIsKept)
{
    PlayerPrefsService::SetBoolValue(PlayerPrefsService::IsNewPartsAdded, false);
    manager->SaveParts(1);
    manager->SaveParts(1);  // a second box before any garage merged the first
    EXPECT_EQ(Added(), R"({"ID":"steel_1x1","Quantity":1};{"ID":"steel_1x1","Quantity":1})");
}

// The scene's start: the grant is recorded and its models made before anything moves, then
// the fade lifts, the box drops, opens after the drop time, and the items go out.
TEST_F(LootboxSceneManagerTest, StartRecordsTheGrantThenFadesDropsAndOpens)
{
    Scene& scene = game.scene();
    Transform& origin = scene.CreateGameObject("Origin").transform();
    Transform& end = scene.CreateGameObject("End").transform();
    end.SetPosition({0, 2, -2});
    Image& fade = scene.CreateGameObject("Fade").AddComponent<Image>(Color::Rgb(10, 20, 30));
    Animator& box = scene.CreateGameObject("Box").AddComponent<Animator>();
    LootboxItemsMovement& movement = scene.CreateGameObject("Items").AddComponent<LootboxItemsMovement>();
    LootboxItemsMovement::Fields fields;
    fields.origin = &origin;
    fields.endPoint = &end;
    movement.SetFields(fields);
    // All the wiring and both preferences must be set before the first frame, since Start runs in
    // it and uses them.
    manager->SetOriginPoint(&origin);
    manager->SetFadeIn(&fade, 0.25f);
    manager->SetBoxAnimator(&box, 0.5f);
    manager->SetItemsMovement(&movement);
    PlayerPrefsService::SetIntValue(PlayerPrefsService::SkinNumber, 1);  // the first unlock opens box 0
    // Lowered so that the stored text holds this grant alone.
    PlayerPrefsService::SetBoolValue(PlayerPrefsService::IsNewPartsAdded, false);

    game.RunFrames(1);  // Start
    EXPECT_EQ(Added(), R"({"ID":"wheel_large","Quantity":1};{"ID":"wheel_large","Quantity":1})");
    ASSERT_EQ(manager->GrantedModels().size(), 2u);
    EXPECT_EQ(movement.ItemsHolders().size(), 2u);
    EXPECT_EQ(manager->GrantedModels()[0]->gameObject().name(), "wheel_large");
    EXPECT_TRUE(box.FiredTriggers().empty());
    EXPECT_GT(fade.alpha(), 0.9f);
    EXPECT_EQ(fade.color.r, Color::Rgb(10, 20, 30).r) << "the fade keeps its colour";

    const float startedAt = Time::time();
    // Minus one means not seen yet, so each time is taken only on the first frame that shows the
    // trigger.
    float dropAt = -1, openAt = -1;
    float lastAlpha = fade.alpha();
    // Covers the whole sequence: 0.25 s of fade plus 0.5 s of drop puts the opening at 0.75 s.
    while (Time::time() - startedAt < 1.2f) {
        game.RunFrames(1);
        // Equality is allowed because the alpha rests at 0 once the fade is over.
        EXPECT_LE(fade.alpha(), lastAlpha);
        lastAlpha = fade.alpha();
        // Counts triggers rather than reading names. Were both fired within one frame, the count
        // would skip 1, dropAt would stay at -1 and the check below would fail.
        if (dropAt < 0 && box.FiredTriggers().size() == 1) dropAt = Time::time() - startedAt;
        if (openAt < 0 && box.FiredTriggers().size() == 2) openAt = Time::time() - startedAt;
    }
    EXPECT_EQ(fade.alpha(), 0.0f);
    EXPECT_EQ(box.FiredTriggers(), (std::vector<std::string>{"Drop", "Open"}));
    // Two frames of tolerance, as the clock is read after Start's frame and triggers are noticed
    // only between frames.
    EXPECT_NEAR(dropAt, 0.25f, 2.0f / 60.0f);
    EXPECT_NEAR(openAt, 0.75f, 2.0f / 60.0f);
    // The spacing is worked out when the items are shown, so it proves the call even though their
    // start delay keeps them from having left yet.
    EXPECT_GT(movement.DistanceBetween(), 0.0f) << "the items were sent out when the box opened";
}

}  // namespace
}  // namespace bc
