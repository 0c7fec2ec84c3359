// A cell's stat lines and upgrade button, the garage balance, and the vehicle totals panel.
#include <gmock/gmock.h>

#include "engine/platform/Haptics.h"
#include "garage/ConstructPartCell.h"
#include "garage/ConstructPartStat.h"
#include "garage/ConstructUpgradeButton.h"
#include "garage/GarageFixture.h"

namespace bc {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::Pair;

// Opens a garage on prepared definitions and stored values, clicks its cells, and compares what
// the player sees with what is kept. A purchase is followed from the upgrade button to the part's
// level, the balance, its label, the stored preference and the haptic pulse. Definitions, starting
// parts and preferences must be in place before the garage opens, as its cells are built from
// them. The last test covers the totals panel, first as plain formatting and then after a part is
// taken from its cell.
class ConstructPartCellTest : public test::GarageFixture {
protected:
    // The record of played pulses is static and outlives a test, so pulses from an earlier one
    // would otherwise be counted.
    void SetUp() override { Haptics::Clear(); }

    // The cell's stat lines, top to bottom, as "NAME value".
    std::vector<std::string> Lines(const std::string& id)
    {
        std::vector<std::string> out;
        for (ConstructPartStat* stat : Cell(id)->gameObject().GetComponentsInChildren<ConstructPartStat>(true))
            out.push_back(stat->Name() + " " + stat->Value());
        return out;
    }
    // The position in levels is the upgrade level: entry 0 is the part as first owned, and the
    // cost in entry 1 is the price of reaching level 1.
    static PartInfo::Definition Kind(const char* id, PartType type, std::vector<CarPartStats> levels)
    {
        PartInfo::Definition d;
        d.id = id;
        d.type = type;
        d.upgradeStats = std::move(levels);
        return d;
    }
    // Nothing is checked on the way, so the id must name a cell of the open garage that has an
    // upgrade button with an image.
    Image& UpgradeImage(const std::string& id) { return *Cell(id)->UpgradeButton()->GetComponent<Image>(); }
};

// Weight and energy are shown times 100 and rounded, weight with a thousands separator; durability
// and power are not scaled. 15 reads as "1,500", while 1234567.8 of durability reads as "1234568"
// without separators. 0.53f lies just under 0.53, so cutting off the decimals would show 52
// instead of 53.
TEST_F(ConstructPartCellTest, EachKindShowsItsStatLinesInTheGaragesNumberForms)
{
    //                                weight durability power energy cost
    extraDefinitions.emplace_back(Kind("heavy_wheel", PartType::Wheel, {{15, 2.5f, 120, 0, 0}}));
    extraDefinitions.emplace_back(Kind("tank", PartType::Energy, {{0.3f, 40, 0, 0.3f, 0}}));
    extraDefinitions.emplace_back(Kind("dry_cabin", PartType::Cabin, {{1, 10, 0, 0, 0}, {1, 12, 0, 0.5f, 50}}));
    extraDefinitions.emplace_back(Kind("crate", PartType::Cargo, {{0.53f, 1234567.8f, 0, 0, 0}}));
    firstTimeParts = {{"heavy_wheel", 1}, {"tank", 1}, {"dry_cabin", 1}, {"crate", 1}};
    // Exactly the price of the dry cabin's level 1, so the upgrade further down can be bought.
    Open([] { PlayerPrefs::SetInt("MoneyTotal", 50); });

    EXPECT_THAT(Lines("heavy_wheel"), ElementsAre("HP 2.5", "WEIGHT 1,500", "POWER 120"));
    EXPECT_THAT(Lines("tank"), ElementsAre("HP 40", "WEIGHT 30", "ENERGY 30"));
    EXPECT_THAT(Lines("dry_cabin"), ElementsAre("HP 10", "WEIGHT 100"));
    EXPECT_THAT(Lines("crate"), ElementsAre("HP 1234568", "WEIGHT 53"));
    // The lines stack: each sits one line lower than the one before.
    const auto lines = Cell("heavy_wheel")->gameObject().GetComponentsInChildren<ConstructPartStat>(true);
    // The y axis points up, so the upper line has the larger value.
    EXPECT_GT(Centre(*lines[0]->GetComponent<UIElement>()).y, Centre(*lines[1]->GetComponent<UIElement>()).y);

    // A cabin made without an energy line stays without one, also once a level gives it energy.
    ClickUpgrade("dry_cabin");
    // Stops here if the purchase failed, since the lines below would then be checked against the
    // wrong level. HP going from 10 to 12 shows that existing lines are refreshed.
    ASSERT_EQ(Definition("dry_cabin").UpgradeLevel(), 1);
    EXPECT_THAT(Lines("dry_cabin"), ElementsAre("HP 12", "WEIGHT 100"));
}

// The purchase paths: what a click buys, what the balance becomes and what the finger feels.
TEST_F(ConstructPartCellTest, AClickBuysTheNextLevelOnlyWhenTheBalanceCoversIt)
{
    // wheel_small costs 90 for level 1 and 200 for level 2, its top level.
    const struct {
        // A row holds the balance and level found at opening, the clicks made, and the results.
        // 290 pays for both levels, 90 and then 200, and ends at 0. Pulses count the presses the
        // button took, including a refused one, so they can exceed the levels bought.
        int balance;
        int storedLevel;
        int clicks;
        int level;
        int balanceAfter;
        std::size_t pulses;
    } cases[] = {
        {90, 0, 1, 1, 0, 1},
        {89, 0, 1, 0, 89, 1},  // refused, but the press is still felt
        {290, 0, 2, 2, 0, 2},
        {500, 2, 1, 2, 500, 0},  // at the top: no click is taken
    };
    for (const auto& c : cases) {
        // Each row opens the garage anew, but the pulse record carries over between rows unless it
        // is cleared.
        Haptics::Clear();
        Open([&c] {
            PlayerPrefs::SetInt("MoneyTotal", c.balance);
            PlayerPrefsService::SetStringValue(PlayerPrefsService::UpgradeInfo,
                                               R"({"_partId":"wheel_small","_upgradeLevel":)" +
                                                   std::to_string(c.storedLevel) + "}");
            PlayerPrefsService::SetBoolValue(PlayerPrefsService::WasUpgradeInfoSaved, true);
        });
        for (int i = 0; i < c.clicks; ++i) ClickUpgrade("wheel_small");
        const std::string what = std::to_string(c.balance) + " from level " + std::to_string(c.storedLevel);
        EXPECT_EQ(Definition("wheel_small").UpgradeLevel(), c.level) << what;
        // The balance exists as the money object's value, as the text on screen and as the stored
        // preference; a purchase must leave the three equal.
        EXPECT_EQ(money->MoneyTotal(), c.balanceAfter) << what;
        EXPECT_EQ(moneyText->text(), std::to_string(c.balanceAfter)) << what;
        EXPECT_EQ(PlayerPrefsService::GetIntValue(PlayerPrefsService::MoneyTotal), c.balanceAfter) << what;
        EXPECT_EQ(Haptics::Played().size(), c.pulses) << what;
        // The upgrade button belongs to a cell that hands out a unit when pressed itself, so a
        // click must not count as both.
        EXPECT_EQ(Cell("wheel_small")->AvailableQuantity(), 2) << "a click on the upgrade takes no unit";
    }
}

TEST_F(ConstructPartCellTest, ATopLevelPartShowsItsMaxLabelAndAnEmptyBalanceGreysEveryPricedButton)
{
    // Level 3 is the cabin's top level, so its button has no next price to show: "Max" replaces
    // the cost, and the button is inactive whatever the balance.
    Open([] {
        PlayerPrefs::SetInt("MoneyTotal", 60);
        PlayerPrefsService::SetStringValue(PlayerPrefsService::UpgradeInfo, R"({"_partId":"cabin","_upgradeLevel":3})");
        PlayerPrefsService::SetBoolValue(PlayerPrefsService::WasUpgradeInfoSaved, true);
    });
    ConstructUpgradeButton& top = *Cell("cabin")->UpgradeButton();
    EXPECT_FALSE(top.IsActive());
    EXPECT_EQ(UpgradeImage("cabin").color, test::UpgradeDeactive);
    EXPECT_TRUE(Child(top.gameObject(), "Max")->activeSelf());
    EXPECT_FALSE(Child(top.gameObject(), "CostVisual")->activeSelf());
    // The starting balance: 60 buys the block (60) but not the wheel (90).
    EXPECT_EQ(UpgradeImage("block_1x1").color, test::UpgradeActive);
    EXPECT_EQ(UpgradeImage("wheel_small").color, test::UpgradeDeactive);
    EXPECT_EQ(Child(Cell("block_1x1")->UpgradeButton()->gameObject(), "Cost")->GetComponent<Text>()->text(), "60");

    // Spending the last 60 must also grey the buttons of cells that were not clicked, so each cell
    // has to follow the shared balance rather than its own purchases.
    ClickUpgrade("block_1x1");
    EXPECT_EQ(money->MoneyTotal(), 0);
    for (const char* id : {"block_1x1", "wheel_small", "cargo_crate"})
        EXPECT_EQ(UpgradeImage(id).color, test::UpgradeDeactive) << id;
}

TEST_F(ConstructPartCellTest, TheStatsPanelShowsTheSpawnersTotalsInRichText)
{
    // The order is fixed as weight, energy, power, whatever order the totals come in. A size keeps
    // its fraction when it has one, 40.5 against 28, and the text ends with a space.
    EXPECT_EQ(
        ConstructStatsShower::Render(
            {{CarPartStatsType::POWER, 30}, {CarPartStatsType::ENERGY, 2}, {CarPartStatsType::WEIGHT, 350}}, 40.5f, 28),
        "<size=40.5>350 <size=28>WEIGHT <size=40.5>2 <size=28>ENERGY <size=40.5>30 <size=28>POWER ");
    Open();
    // Unlike a cell's stat lines, the panel keeps a zero total visible, so an empty grid still
    // shows three entries.
    EXPECT_EQ(statsText->text(), "<size=56>0 <size=32>WEIGHT <size=56>0 <size=32>ENERGY <size=56>0 <size=32>POWER ");
    PressCell("wheel_small");  // 0.35 × 100 truncated, and 180 of power
    EXPECT_EQ(statsText->text(), "<size=56>35 <size=32>WEIGHT <size=56>0 <size=32>ENERGY <size=56>180 <size=32>POWER ");
}

}  // namespace
}  // namespace bc
