// `--autoplay` end to end: the real game, headless, on a fresh data folder. The first launch
// plays the tutorial level; the bot must win it through the pointer alone, print one JSON line
// per run on stdout and leave the progress in the store the way a player's win does.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "grid/SavablePart.h"
#include "scenes/ui/UiNames.h"
#include "support/TempDir.h"

namespace bc {
namespace {

struct Played {
    int exitCode = -1;
    std::vector<std::string> lines;  // stdout, line by line
    std::string errors;              // stderr
};

class AutoplayGameTest : public ::testing::Test {
protected:
    void TearDown() override { Log::SetFile(""); }

    Played Play(const std::string& runs)
    {
        Played played;
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        played.exitCode = RunGame({"--headless", "--autoplay", "--runs", runs, "--data-dir", dir.path(), "--seed", "1",
                                   "--log-level", "warn"});
        std::istringstream out(::testing::internal::GetCapturedStdout());
        played.errors = ::testing::internal::GetCapturedStderr();
        for (std::string line; std::getline(out, line);) played.lines.push_back(line);
        return played;
    }

    // A line of the contract: exactly these keys, in this order, with these types.
    static nlohmann::ordered_json ParseRunLine(const std::string& line)
    {
        const auto run = nlohmann::ordered_json::parse(line);
        std::vector<std::string> keys;
        for (const auto& item : run.items()) keys.push_back(item.key());
        EXPECT_EQ(keys, (std::vector<std::string>{"level", "result", "play_time", "coins", "money_total"})) << line;
        EXPECT_TRUE(run["level"].is_number_integer()) << line;
        EXPECT_TRUE(run["result"].is_string()) << line;
        EXPECT_TRUE(run["play_time"].is_number()) << line;
        EXPECT_TRUE(run["coins"].is_number_integer()) << line;
        EXPECT_TRUE(run["money_total"].is_number_integer()) << line;
        return run;
    }

    static int Count(const std::string& text, const std::string& what)
    {
        int n = 0;
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }
    // Units of a part the player owns: on the stored grid, plus free in its stored cell.
    static int Owned(const SqlitePreferenceStore& store, const std::string& id)
    {
        int owned = Count(store.GetString("PlayerSavedParts", ""), R"("ID":")" + id + R"(")");
        const std::string inventory = store.GetString("AvailableSavedParts", "");
        for (const auto record : Json::Split(inventory)) {
            const auto entry = nlohmann::json::parse(record);
            if (entry["ID"] == id) owned += entry["Quantity"].get<int>();
        }
        return owned;
    }

    test::TempDir dir;
};

TEST_F(AutoplayGameTest, WinsTheTutorialAndLeavesTheProgressOfAWinInTheStore)
{
    const Played played = Play("1");
    ASSERT_EQ(played.exitCode, ExitOk) << played.errors;
    ASSERT_EQ(played.lines.size(), 1u) << "stdout carries only the run lines:\n" << played.errors;
    const auto run = ParseRunLine(played.lines[0]);
    EXPECT_EQ(run["level"], 1);
    EXPECT_EQ(run["result"], "win");
    EXPECT_GT(run["play_time"].get<double>(), 1.0);
    EXPECT_GE(run["coins"].get<int>(), 0);
    EXPECT_EQ(run["money_total"], run["coins"]) << "a fresh balance plus this run's coins";

    SqlitePreferenceStore store(dir.path());
    ASSERT_EQ(store.Status(), SqlitePreferenceStore::OpenStatus::Opened);
    EXPECT_EQ(store.GetInt("Level", -1), 2);
    EXPECT_EQ(store.GetInt("IsFirstTimeLaunch", -1), 0);
    EXPECT_EQ(store.GetInt("IsNewLevel", -1), 1);
    EXPECT_EQ(store.GetInt("PartsSaved", -1), 1);
    EXPECT_EQ(store.GetInt("MoneyTotal", -1), run["coins"].get<int>());
    EXPECT_FLOAT_EQ(store.GetFloat("SkinProgress", -1), 0.26f);
    const std::string layout = store.GetString("PlayerSavedParts", "");
    const auto records = Json::Split(layout);
    ASSERT_FALSE(records.empty()) << "the starter vehicle's layout";
    for (const auto record : records) {
        SavablePart part;
        std::string error;
        EXPECT_TRUE(Json::Read(record, part, &error)) << record << ": " << error;
        EXPECT_FALSE(part.ID.empty()) << record;
    }
}

TEST_F(AutoplayGameTest, PlaysLevelAfterLevelThroughTheGarageAndTheLootbox)
{
    // Four wins fill the unlock bar: the fifth run comes after the lootbox scene. From the
    // second run on, every run begins in the garage, where the bot loads the cargo itself.
    const Played played = Play("6");
    ASSERT_EQ(played.exitCode, ExitOk) << played.errors;
    ASSERT_EQ(played.lines.size(), 6u) << played.errors;
    int wins = 0;
    int lastLevel = 0;
    for (const std::string& line : played.lines) {
        const auto run = ParseRunLine(line);
        EXPECT_GE(run["level"].get<int>(), lastLevel) << line;
        lastLevel = run["level"].get<int>();
        if (run["result"] == "win") ++wins;
    }
    EXPECT_GE(wins, 4) << "the starter vehicle wins the first levels";

    SqlitePreferenceStore store(dir.path());
    ASSERT_EQ(store.Status(), SqlitePreferenceStore::OpenStatus::Opened);
    EXPECT_GE(store.GetInt("SkinNumber", -1), 1) << "the lootbox scene was passed";
    EXPECT_EQ(store.GetInt("Level", -1), 1 + wins);
    EXPECT_EQ(store.GetInt("AvailablePartsSaved", -1), 1) << "the garage stored its inventory";
    // The first box's wheels were merged into the garage after the lootbox: each is on the
    // stored grid or a unit in its cell, never both.
    EXPECT_EQ(store.GetInt("IsNewPartsAdded", -1), 0);
    EXPECT_EQ(Owned(store, "wheel_large"), 2) << store.GetString("PlayerSavedParts", "") << "\n"
                                               << store.GetString("AvailableSavedParts", "");
}

TEST_F(AutoplayGameTest, BuildsItsVehicleWellPastTheLevelsTheStarterVehicleWins)
{
    // Past the first lootbox the levels need its large wheels and, on the long climb, the fuel
    // can of the starting inventory: a bot that only loads the cargo retries level 6 for ever.
    const Played played = Play("15");
    ASSERT_EQ(played.exitCode, ExitOk) << played.errors;
    ASSERT_EQ(played.lines.size(), 15u) << played.errors;
    int highestWin = 0;
    for (const std::string& line : played.lines) {
        const auto run = ParseRunLine(line);
        if (run["result"] == "win") highestWin = std::max(highestWin, run["level"].get<int>());
    }
    EXPECT_GE(highestWin, 8) << "wins up to level " << highestWin;

    SqlitePreferenceStore store(dir.path());
    ASSERT_EQ(store.Status(), SqlitePreferenceStore::OpenStatus::Opened);
    EXPECT_GE(store.GetInt("SkinNumber", -1), 2) << "two lootboxes passed";
    const std::string layout = store.GetString("PlayerSavedParts", "");
    EXPECT_EQ(Count(layout, R"("ID":"wheel_large")"), 2) << "the vehicle runs on the large wheels: " << layout;
    EXPECT_EQ(Count(layout, R"("ID":"wheel_medium")"), 0) << layout;
    EXPECT_EQ(Owned(store, "wheel_large"), 3) << "two from the first box, one from the second";
    EXPECT_NE(store.GetString("UpgradeInfo", "").find(R"("_upgradeLevel":1)"), std::string::npos)
        << "the coins bought upgrades: " << store.GetString("UpgradeInfo", "");
}

TEST_F(AutoplayGameTest, AGarageWhereTheCargoFitsNowhereIsReportedOnceNotRetried)
{
    // A returning player whose stored vehicle is a lone block: with no cabin there is nothing
    // the cargo could ride on.
    {
        SqlitePreferenceStore store(dir.path());
        store.SetInt("IsFirstTimeLaunch", 0);
        store.SetInt("Level", 3);
        store.SetInt("IsNewLevel", 1);  // the level hands out its crate
        store.SetInt("PartsSaved", 1);
        store.SetString("PlayerSavedParts", R"({"ID":"block_1x1","GridPosition":{"x":4,"y":2},"Rotation":0})");
        ASSERT_TRUE(store.Save());
    }
    const Played played = Play("3");
    EXPECT_EQ(played.exitCode, ExitFailure);
    EXPECT_TRUE(played.lines.empty()) << "no run was played";
    EXPECT_NE(played.errors.find("level 3 cannot start: no free grid cell above the vehicle takes the cargo"),
              std::string::npos)
        << played.errors;
}

}  // namespace
}  // namespace bc
