// The garage's stored values byte for byte ("AvailableSavedParts", "AddedParts", "UpgradeInfo"),
// how set-up reads them, what a damaged store loses (one record, never the rest), and that the
// balance and the upgrades it bought are always saved together.
#include <gmock/gmock.h>

#include "engine/di/SignalBus.h"
#include "garage/ConstructPartCell.h"
#include "garage/ConstructTabButton.h"
#include "garage/GarageFixture.h"
#include "grid/GridPart.h"
#include "grid/IGridPartSpawner.h"
#include "parts/CarPart.h"
#include "parts/PartInfo.h"

namespace bc {
namespace {

using ::testing::ElementsAre;
using ::testing::Contains;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using Entry = test::GarageFixture::Entry;
using S = PlayerPrefsService;

class ConstructScreenStorageTest : public test::GarageFixture {
protected:
    // The ready vehicle as its assembly announces it: the signal, then the one save after it.
    void FireVehicleReady()
    {
        game->Resolve<SignalBus>().Fire<VehicleReadyEvent>();
        PlayerPrefs::Save();
    }
    std::string Stored(const PlayerPreference<std::string>& key) const { return S::GetStringValue(key); }
    std::string SavedString(const PlayerPreference<std::string>& key) const
    {
        const auto& saved = game->prefs.Saved();
        const auto found = saved.find(key.Name);
        return found == saved.end() ? "<absent>" : std::get<std::string>(found->second);
    }
    int SavedInt(std::string_view key) const
    {
        const auto found = game->prefs.Saved().find(key);
        return found == game->prefs.Saved().end() ? -1 : std::get<int>(found->second);
    }
    // A store left by an earlier scene: an inventory (and optionally more) already saved.
    static std::function<void()> Inventory(std::string text, std::function<void()> more = {})
    {
        return [text = std::move(text), more = std::move(more)] {
            S::SetStringValue(S::AvailableSavedParts, text);
            S::SetBoolValue(S::AvailablePartsSaved, true);
            if (more) more();
        };
    }
};

TEST_F(ConstructScreenStorageTest, TheStartingInventoryIsShownInMenuOrderAndStoredByteForByteWhenTheVehicleIsReady)
{
    firstTimeParts = {{"wheel_small", 2}, {"block_1x1", 3}, {"cargo_crate", 1}, {"cabin", 1}, {"fuel_small", 0}};
    menuOrder = {PartType::Cabin, PartType::Block, PartType::Wheel, PartType::Cargo};  // no Energy tab
    test::GarageLog log;
    Open();

    std::vector<std::string> labels;
    for (const auto& tab : screen->TabButtons()) labels.emplace_back(tab->Label());
    EXPECT_THAT(labels, ElementsAre("Cabin", "Block", "Wheel", "Cargo"));
    EXPECT_THAT(Cells(), ElementsAre(Entry{"cabin", 1}, Entry{"block_1x1", 3}, Entry{"wheel_small", 2},
                                     Entry{"cargo_crate", 1}));
    EXPECT_THAT(log.lines, ElementsAre(HasSubstr("1 Energy part(s) have no tab")));
    EXPECT_FALSE(S::GetBoolValue(S::AvailablePartsSaved)) << "nothing is written before the vehicle is ready";

    const int saves = game->prefs.SaveCount();
    FireVehicleReady();
    const char* parts =
        R"({"ID":"cabin","Quantity":1};{"ID":"block_1x1","Quantity":3};{"ID":"wheel_small","Quantity":2};)"
        R"({"ID":"cargo_crate","Quantity":1})";
    const char* upgrades =
        R"({"_partId":"cabin","_upgradeLevel":0};{"_partId":"block_1x1","_upgradeLevel":0};)"
        R"({"_partId":"wheel_small","_upgradeLevel":0};{"_partId":"fuel_small","_upgradeLevel":0};)"
        R"({"_partId":"cargo_crate","_upgradeLevel":0};{"_partId":"cargo_barrel","_upgradeLevel":0})";
    // Saved, not just written: the inventory and the upgrade records in the same save.
    EXPECT_EQ(SavedString(S::AvailableSavedParts), parts);
    EXPECT_EQ(SavedString(S::UpgradeInfo), upgrades);
    EXPECT_EQ(SavedInt("AvailablePartsSaved"), 1);
    EXPECT_EQ(SavedInt("WasUpgradeInfoSaved"), 1);
    EXPECT_GT(game->prefs.SaveCount(), saves);
    EXPECT_FALSE(screen->IsShown()) << "the garage hides when the run starts";

    // The next scene reads back exactly what was stored.
    NextScene();
    EXPECT_THAT(Cells(), ElementsAre(Entry{"cabin", 1}, Entry{"block_1x1", 3}, Entry{"wheel_small", 2},
                                     Entry{"cargo_crate", 1}));
}

// Pressing start through to the ready vehicle: one save, and it holds the grid, the inventory,
// the balance and the upgrade together. Two saves in a row (the grid, then the inventory) would
// let a crash between them keep a placed part both on the grid and as a unit in its cell.
TEST_F(ConstructScreenStorageTest, TheReadyVehicleSavesGridInventoryBalanceAndUpgradesInOneSave)
{
    firstTimeParts = {{"cabin", 1}, {"block_1x1", 2}, {"cargo_crate", 1}};
    Open([] { PlayerPrefs::SetInt("MoneyTotal", 200); });
    DragCellTo("cabin", {3, 1});  // covers (3, 1) and (4, 1)
    DragCellTo("block_1x1", {5, 1});
    const Vector2Int cargoCells[] = {{3, 2}, {4, 2}};
    for (const Vector2Int cell : cargoCells)
        if (Cell("cargo_crate")->AvailableQuantity() > 0) DragCellTo("cargo_crate", cell);
    ASSERT_EQ(Cell("cargo_crate")->AvailableQuantity(), 0);
    ClickUpgrade("block_1x1");  // 60 for level 1
    ASSERT_EQ(money->MoneyTotal(), 140);

    const int saves = game->prefs.SaveCount();
    PressOn(*start->GetComponent<UIElement>());
    ASSERT_FALSE(screen->IsShown()) << "start assembled the vehicle";
    EXPECT_EQ(game->prefs.SaveCount(), saves + 1);
    const std::string layout = SavedString(S::PlayerSavedParts);
    EXPECT_THAT(layout, HasSubstr(R"({"ID":"block_1x1","GridPosition":{"x":5,"y":1},"Rotation":0})"));
    EXPECT_THAT(SavedString(S::AvailableSavedParts), HasSubstr(R"({"ID":"block_1x1","Quantity":1})"));
    EXPECT_THAT(SavedString(S::UpgradeInfo), HasSubstr(R"({"_partId":"block_1x1","_upgradeLevel":1})"));
    EXPECT_EQ(SavedInt("MoneyTotal"), 140);

    // A crash during the run: the next process has each block once, one on the grid, one free.
    RestartProcess(false);
    int onGrid = 0;
    for (const Ref<GridPart>& part : game->Resolve<IGridPartSpawner>().SpawnedParts())
        if (part && part->GetCarPart().Info().Id() == "block_1x1") ++onGrid;
    EXPECT_EQ(onGrid, 1);
    EXPECT_EQ(Cell("block_1x1")->AvailableQuantity(), 1);
    EXPECT_EQ(Definition("block_1x1").UpgradeLevel(), 1);
    EXPECT_EQ(money->MoneyTotal(), 140);
}

// A level's cargo: dropped and handed out afresh on a new level, kept as it was on a retry.
TEST_F(ConstructScreenStorageTest, ANewLevelReplacesTheCargoWithItsObjectiveAndARetryKeepsIt)
{
    const struct {
        int level;
        bool isNewLevel;
        std::vector<Entry> cargo;
    } cases[] = {
        {5, true, {{"cargo_crate", 2}}},  // three objectives: level 5 takes the second
        {4, true, {{"cargo_crate", 1}}},   {1, true, {{"cargo_crate", 1}}}, {6, true, {{"cargo_barrel", 1}}},
        {0, true, {{"cargo_barrel", 1}}},  // a damaged level wraps instead of indexing before the list
        {5, false, {{"cargo_barrel", 3}}},
    };
    for (const auto& c : cases) {
        Open(Inventory(R"({"ID":"block_1x1","Quantity":2};{"ID":"cargo_barrel","Quantity":3})", [&c] {
            PlayerPrefs::SetInt("Level", c.level);
            S::SetBoolValue(S::IsNewLevel, c.isNewLevel);
        }));
        std::vector<Entry> expected{{"block_1x1", 2}};
        expected.insert(expected.end(), c.cargo.begin(), c.cargo.end());
        EXPECT_THAT(Cells(), ElementsAreArray(expected)) << "level " << c.level << (c.isNewLevel ? ", new" : ", retry");
    }
}

TEST_F(ConstructScreenStorageTest, LootboxGrantsAreMergedOnceOnePerRecord)
{
    Open(Inventory(R"({"ID":"block_1x1","Quantity":3};{"ID":"cabin","Quantity":0})", [] {
        S::SetStringValue(S::AddedParts, R"({"ID":"block_1x1","Quantity":1};{"ID":"wheel_small","Quantity":1};)"
                                         R"({"ID":"block_1x1","Quantity":1};{"ID":"wheel_small","Quantity":1})");
        S::SetBoolValue(S::IsNewPartsAdded, true);
    }));
    // An existing entry gains one per record; a new part gets an entry, and its second record one more.
    EXPECT_THAT(Cells(), ElementsAre(Entry{"cabin", 0}, Entry{"block_1x1", 5}, Entry{"wheel_small", 2}));
    EXPECT_FALSE(S::GetBoolValue(S::IsNewPartsAdded));
    EXPECT_EQ(SavedInt("IsNewPartsAdded"), 1) << "cleared without a save of its own";

    FireVehicleReady();
    EXPECT_EQ(SavedString(S::AvailableSavedParts),
              R"({"ID":"cabin","Quantity":0};{"ID":"block_1x1","Quantity":5};{"ID":"wheel_small","Quantity":2})");
    EXPECT_EQ(SavedInt("IsNewPartsAdded"), 0);
    NextScene();
    EXPECT_THAT(Cells(), ElementsAre(Entry{"cabin", 0}, Entry{"block_1x1", 5}, Entry{"wheel_small", 2}))
        << "merged once";
}

// What a damaged store can lose is the record that is damaged: every other record loads, and
// each skipped one is said once.
TEST_F(ConstructScreenStorageTest, UnusableStoredRecordsAreSkippedOneByOneWithALineEach)
{
    const struct {
        const char* inventory;
        const char* upgrades;
        std::vector<Entry> cells;
        int wheelLevel;
        std::size_t lines;
    } cases[] = {
        {R"({"ID":"block_1x1","Quantity":2};not a record;{"ID":"ghost","Quantity":1};;{"ID":"wheel_small","Quantity":-3})",
         R"({"_partId":"wheel_small","_upgradeLevel":1};{"_partId":"ghost","_upgradeLevel":2};[1])",
         {{"block_1x1", 2}, {"wheel_small", 0}},
         1,
         6},
        // A member the record lacks reads as its default: the ID alone is a part with no free unit.
        {R"({"ID":"cabin"};{"Quantity":4})", R"({"_partId":"wheel_small"})", {{"cabin", 0}}, 0, 1},
        {"", "", {}, 0, 2},  // empty texts: no records, said once each
    };
    for (const auto& c : cases) {
        test::GarageLog log;
        Open(Inventory(c.inventory, [&c] {
            S::SetStringValue(S::UpgradeInfo, c.upgrades);
            S::SetBoolValue(S::WasUpgradeInfoSaved, true);
        }));
        EXPECT_THAT(Cells(), ElementsAreArray(c.cells)) << c.inventory;
        EXPECT_EQ(Definition("wheel_small").UpgradeLevel(), c.wheelLevel) << c.upgrades;
        EXPECT_EQ(log.lines.size(), c.lines) << c.inventory << " / " << c.upgrades;
    }
}

TEST_F(ConstructScreenStorageTest, EveryDefinitionStartsAtLevelZeroUnlessARecordNamesIt)
{
    // Definitions keep their level in memory across scenes: one bought in a scene whose records
    // were never stored must not survive into the next set-up.
    Open(Inventory(R"({"ID":"block_1x1","Quantity":1})", [] {
        S::SetStringValue(S::UpgradeInfo, R"({"_partId":"cabin","_upgradeLevel":2})");
        S::SetBoolValue(S::WasUpgradeInfoSaved, true);
    }));
    Definition("block_1x1").SetUpgradeLevel(3);
    Definition("wheel_small").SetUpgradeLevel(1);
    NextScene();
    EXPECT_EQ(Definition("cabin").UpgradeLevel(), 2);
    EXPECT_EQ(Definition("block_1x1").UpgradeLevel(), 0);
    EXPECT_EQ(Definition("wheel_small").UpgradeLevel(), 0);
    EXPECT_TRUE(Definition("wheel_small").HasUpgradeLevel());
}

TEST_F(ConstructScreenStorageTest, APurchaseAndTheBalanceItLeftSurviveACrashDuringTheRun)
{
    Open(Inventory(R"({"ID":"wheel_small","Quantity":1})", [] { PlayerPrefs::SetInt("MoneyTotal", 500); }));
    ClickUpgrade("wheel_small");  // 90 for level 1
    ASSERT_EQ(Definition("wheel_small").UpgradeLevel(), 1);
    ASSERT_EQ(money->MoneyTotal(), 410);
    FireVehicleReady();
    RestartProcess(false);
    EXPECT_EQ(S::GetIntValue(S::MoneyTotal), 410);
    EXPECT_EQ(Definition("wheel_small").UpgradeLevel(), 1);
    EXPECT_EQ(money->MoneyTotal(), 410);
}

TEST_F(ConstructScreenStorageTest, QuittingInTheGarageStoresTheInventoryThatBelongsWithTheStoredLayout)
{
    // The grid is stored only when a vehicle becomes ready, so a unit taken onto the grid and
    // then left there by quitting comes back in the menu, and one given back from the grid is
    // not counted twice. Upgrades bought and their price are kept.
    Open(Inventory(R"({"ID":"block_1x1","Quantity":3};{"ID":"wheel_small","Quantity":2})", [] {
        PlayerPrefs::SetInt("MoneyTotal", 100);
        S::SetStringValue(S::AddedParts, R"({"ID":"block_1x1","Quantity":1})");
        S::SetBoolValue(S::IsNewPartsAdded, true);
    }));
    PressCell("block_1x1");
    ASSERT_EQ(Cell("block_1x1")->AvailableQuantity(), 3);
    ClickUpgrade("block_1x1");  // 60 for level 1
    ASSERT_EQ(money->MoneyTotal(), 40);

    RestartProcess(true);
    EXPECT_THAT(Cells(), ElementsAre(Entry{"block_1x1", 4}, Entry{"wheel_small", 2}))
        << "the grant is merged once, and kept";
    EXPECT_EQ(Definition("block_1x1").UpgradeLevel(), 1);
    EXPECT_EQ(money->MoneyTotal(), 40);
}

TEST_F(ConstructScreenStorageTest, AGarageWithoutCellsHasNoActiveTabAndNoFirstCell)
{
    const struct {
        std::vector<Entry> firstTimeParts;
        std::vector<PartType> menuOrder;
    } cases[] = {{{}, {PartType::Block}}, {{{"block_1x1", 2}}, {}}};
    for (const auto& c : cases) {
        firstTimeParts = c.firstTimeParts;
        menuOrder = c.menuOrder;
        Open();
        EXPECT_TRUE(screen->TabButtons().empty());
        EXPECT_EQ(screen->ActiveTabButton(), nullptr);
        EXPECT_FALSE(screen->GetFirstCellScreenPosition().has_value());
        EXPECT_TRUE(screen->CheckCargoStartCondition());
        FireVehicleReady();
        EXPECT_EQ(Stored(S::AvailableSavedParts), "") << "an empty menu is stored as the empty list";
    }
}

TEST_F(ConstructScreenStorageTest, AMenuThatCouldNotBeMadeLeavesTheStoredInventoryAsItWas)
{
    withCellTemplate = false;
    const std::string inventory = R"({"ID":"block_1x1","Quantity":3})";
    test::GarageLog log;
    Open(Inventory(inventory));
    FireVehicleReady();
    EXPECT_EQ(SavedString(S::AvailableSavedParts), inventory);
    EXPECT_THAT(log.lines, Contains(HasSubstr("templates or parents are missing")));
}

}  // namespace
}  // namespace bc
