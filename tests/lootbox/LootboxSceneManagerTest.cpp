// What a lootbox grants reaches the store for the garage: configured boxes by number, random
// boxes from the pool (reproducible with the seed), and the damaged cases that must neither
// index outside a list nor lose a grant.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "grid/GridPartInfo.h"
#include "lootbox/LootboxSceneManager.h"
#include "services/PlayerPrefsService.h"
#include "support/HeadlessGame.h"

namespace bc {
namespace {

class LootboxSceneManagerTest : public ::testing::Test {
protected:
    LootboxSceneManagerTest()
    {
        manager = &game.scene().CreateGameObject("Lootbox").AddComponent<LootboxSceneManager>();
        manager->SetLootboxes({LootboxContent({Part("wheel_large"), Part("wheel_large")}),
                               LootboxContent({Part("steel_1x1")})});
    }
    const GridPartInfo* Part(const std::string& id) const { return game.content.FindGridPart(id); }
    static std::string Added() { return PlayerPrefsService::GetStringValue(PlayerPrefsService::AddedParts); }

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
        PlayerPrefsService::SetBoolValue(PlayerPrefsService::IsNewPartsAdded, false);
        manager->SaveParts(c.num);
        EXPECT_EQ(Added(), c.added) << c.num;
        EXPECT_TRUE(PlayerPrefsService::GetBoolValue(PlayerPrefsService::IsNewPartsAdded)) << c.num;
    }
}

TEST_F(LootboxSceneManagerTest, ARandomBoxDrawsFromThePoolReproduciblyAndAnEmptyPoolGivesAnEmptyBox)
{
    manager->SetAllItems({Part("block_1x1"), Part("fuel_small")});
    manager->SetItemsPerRandomShuffle(3);
    Random::InitState(7);
    const LootboxContent first = manager->GetLootBoxItems(5);
    Random::InitState(7);
    const LootboxContent again = manager->GetLootBoxItems(5);
    ASSERT_EQ(first.Items().size(), 3u);
    EXPECT_EQ(first.Items(), again.Items()) << "the same seed draws the same box";
    for (const GridPartInfo* item : first.Items()) EXPECT_TRUE(item == Part("block_1x1") || item == Part("fuel_small"));

    manager->SetAllItems({});
    PlayerPrefsService::SetBoolValue(PlayerPrefsService::IsNewPartsAdded, false);
    manager->SaveParts(5);
    EXPECT_TRUE(manager->Granted().Items().empty());
    EXPECT_EQ(Added(), "");
}

TEST_F(LootboxSceneManagerTest, AGrantTheGarageHasNotMergedYetIsKept)
{
    PlayerPrefsService::SetBoolValue(PlayerPrefsService::IsNewPartsAdded, false);
    manager->SaveParts(1);
    manager->SaveParts(1);  // a second box before any garage merged the first
    EXPECT_EQ(Added(), R"({"ID":"steel_1x1","Quantity":1};{"ID":"steel_1x1","Quantity":1})");
}

}  // namespace
}  // namespace bc
