// Progress that must survive the way a game really ends: stopped on the win screen, and saves
// that fail because another program holds the store.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Game.h"
#include "engine/core/Log.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace bc {
namespace {

class SavePointsRunTest : public ::testing::Test {
protected:
    void TearDown() override { Log::SetFile(""); }
    std::vector<std::string> AutoplayArgs(const char* runs) const
    {
        return {"--headless", "--autoplay", "--runs", runs, "--data-dir", dir.path(), "--seed", "1", "--log-level", "error"};
    }
    test::TempDir dir;
};

TEST_F(SavePointsRunTest, StoppedOnTheWinScreenTheWinsMoneyAndUnlockProgressAreKept)
{
    // SIGTERM as the run's line comes out: the bot is on the win screen and has not pressed
    // next, which used to be the first save of the win.
    test::ChildProcess game([&] { return RunGame(AutoplayArgs("3")); });
    const std::optional<std::string> line = game.ReadLine();
    ASSERT_TRUE(line);
    game.Signal(SIGTERM);
    // Its own quit path, not the signal's default end (128 + 15); the bot says it played fewer
    // runs than asked.
    EXPECT_LT(game.Wait(), 128);
    const auto run = nlohmann::json::parse(*line);
    ASSERT_EQ(run["result"], "win") << *line;

    SqlitePreferenceStore store(dir.path());
    EXPECT_EQ(store.GetInt("MoneyTotal", -1), run["money_total"].get<int>());
    EXPECT_FLOAT_EQ(store.GetFloat("SkinProgress", -1), 0.26f);
}

TEST_F(SavePointsRunTest, SavesRefusedForTheWholeRunAreReportedNotPassedOffAsSuccess)
{
    {
        SqlitePreferenceStore earlier(dir.path());
        earlier.SetInt("MoneyTotal", 3);
        ASSERT_TRUE(earlier.Save());
    }
    // Another program in the middle of a write for as long as the game runs.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() + "/prefs.sqlite3").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int exitCode = RunGame(AutoplayArgs("1"));
    ::testing::internal::GetCapturedStdout();
    const std::string errors = ::testing::internal::GetCapturedStderr();
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_EQ(exitCode, ExitFailure);
    EXPECT_NE(errors.find("progress could not be saved"), std::string::npos) << errors;
    SqlitePreferenceStore store(dir.path());
    EXPECT_EQ(store.Status(), SqlitePreferenceStore::OpenStatus::Opened);
    EXPECT_EQ(store.GetInt("MoneyTotal", -1), 3) << "the last saved progress is intact";
}

}  // namespace
}  // namespace bc
