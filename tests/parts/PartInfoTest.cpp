// Part kinds, and how a definition's stats and upgrade costs follow its upgrade level.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "parts/PartInfo.h"
#include "parts/PartType.h"

namespace bc {
namespace {

TEST(PartTypeTest, NamesRoundTripAndUnknownKindsAreRejected)
{
    const struct {
        const char* name;
        PartType type;
    } kinds[] = {{"Block", PartType::Block}, {"Cargo", PartType::Cargo}, {"Wheel", PartType::Wheel},
                 {"Cabin", PartType::Cabin}, {"Energy", PartType::Energy}};
    for (const auto& k : kinds) {
        EXPECT_EQ(ParsePartType(k.name), k.type) << k.name;
        EXPECT_EQ(ToString(k.type), k.name);
        EXPECT_EQ(RequireValid(k.type), k.type);
    }
    for (const char* bad : {"", "block", "Wheels", " Cabin", "3"}) EXPECT_EQ(ParsePartType(bad), std::nullopt) << bad;
    for (int bad : {-1, 5, 1000}) {
        EXPECT_THROW(RequireValid(static_cast<PartType>(bad)), std::out_of_range) << bad;
        EXPECT_THROW(ToString(static_cast<PartType>(bad)), std::out_of_range) << bad;
    }
}

PartInfo::Definition Wheel(std::vector<CarPartStats> upgrades)
{
    PartInfo::Definition d;
    d.type = PartType::Wheel;
    d.id = "wheel";
    d.weight = 0.5f;
    d.durability = 4;
    d.power = 100;
    d.energy = 0.1f;
    d.breakingTorque = 900;
    d.upgradeStats = std::move(upgrades);
    return d;
}

const std::vector<CarPartStats> kThreeLevels{
    {1.0f, 10, 200, 1.5f, 999}, {1.1f, 11, 210, 1.6f, 50}, {1.2f, 12, 220, 1.7f, 80}};

struct LevelCase {
    const char* name;
    std::optional<int> set;  // SetUpgradeLevel argument, none = never set
    int ups;                 // UpUpgradeLevel calls after that
    bool hasLevel;
    int level;
    float weight, durability, power, energy;
    int nextCost;
};

class PartInfoLevelTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(PartInfoLevelTest, StatsAndNextCostFollowTheLevel)
{
    const LevelCase& c = GetParam();
    PartInfo info(Wheel(kThreeLevels));
    if (c.set) info.SetUpgradeLevel(*c.set);
    for (int i = 0; i < c.ups; ++i) info.UpUpgradeLevel();

    EXPECT_EQ(info.HasUpgradeLevel(), c.hasLevel);
    EXPECT_EQ(info.UpgradeLevel(), c.level);
    EXPECT_FLOAT_EQ(info.Weight(), c.weight);
    EXPECT_FLOAT_EQ(info.Durability(), c.durability);
    EXPECT_FLOAT_EQ(info.Power(), c.power);
    EXPECT_FLOAT_EQ(info.Energy(), c.energy);
    EXPECT_EQ(info.GetNextUpgradeCost(), c.nextCost);
    EXPECT_FLOAT_EQ(info.BreakingTorque(), 900);  // never follows the level
}

INSTANTIATE_TEST_SUITE_P(
    Levels, PartInfoLevelTest,
    ::testing::Values(
        // Never set: base values; nothing to buy, since an unset level cannot be raised.
        LevelCase{"Unset", std::nullopt, 0, false, 0, 0.5f, 4, 100, 0.1f, 0},
        LevelCase{"UpOnUnsetStaysUnset", std::nullopt, 2, false, 0, 0.5f, 4, 100, 0.1f, 0},
        LevelCase{"Zero", 0, 0, true, 0, 1.0f, 10, 200, 1.5f, 50},
        LevelCase{"NegativeClampsToZero", -1, 0, true, 0, 1.0f, 10, 200, 1.5f, 50},
        LevelCase{"One", 1, 0, true, 1, 1.1f, 11, 210, 1.6f, 80},
        LevelCase{"TooHighClampsToLast", 7, 0, true, 2, 1.2f, 12, 220, 1.7f, 0},
        LevelCase{"UpRaisesByOne", 0, 1, true, 1, 1.1f, 11, 210, 1.6f, 80},
        // UpUpgradeLevel does not clamp; the stats then stay those of the last entry.
        LevelCase{"UpPastLastReadsLast", 2, 1, true, 3, 1.2f, 12, 220, 1.7f, 0}),
    [](const auto& p) { return std::string(p.param.name); });

// Content should give every kind one entry at least; one without any must not read past the
// empty list at any level.
TEST(PartInfoTest, DefinitionWithoutUpgradesReportsBaseValuesAtEveryLevel)
{
    PartInfo info(Wheel({}));
    for (int level : {0, 3, -2}) {
        info.SetUpgradeLevel(level);
        info.UpUpgradeLevel();
        EXPECT_FLOAT_EQ(info.Weight(), 0.5f) << level;
        EXPECT_FLOAT_EQ(info.Durability(), 4) << level;
        EXPECT_FLOAT_EQ(info.Power(), 100) << level;
        EXPECT_FLOAT_EQ(info.Energy(), 0.1f) << level;
        EXPECT_EQ(info.GetNextUpgradeCost(), 0) << level;
        info.SetUpgradeLevel(level);
        EXPECT_EQ(info.UpgradeLevel(), 0) << level;
    }
}

}  // namespace
}  // namespace bc
