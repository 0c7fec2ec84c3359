// The executable's contract: arguments, exit codes, the data folder and a broken store.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/Game.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace bc {
namespace {

namespace fs = std::filesystem;

class GameRunTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetLevel(LogLevel::Error); }
    void TearDown() override { Log::SetFile(""); }
    test::TempDir dir;
};

TEST_F(GameRunTest, BadArgumentsExitWithTwo)
{
    const std::vector<std::vector<std::string>> cases = {
        {"--frames"},
        {"--frames", "0"},
        {"--frames", "ten"},
        {"--bogus"},
        {"--headless", "--offscreen"},
        {"--headless", "--screenshot", "3:/tmp/x.png"},
        {"--screenshot", "nocolon"},
        {"--screenshot", "0:/tmp/x.png"},
        {"--runs", "3"},
        {"--autoplay", "--input-script", "/nonexistent/script.txt"},
        {"--log-level", "loud"},
        {"--seed", "-1"},
        {"--headless", "--frames", "2", "--input-script", "/nonexistent/script.txt"},
        {"--frames", "99999999999"},
        {"--offscreen", "--screenshot", "3:/nonexistent/x.png"},
        {"--offscreen", "--screenshot", "3:" + dir.File("x.bmp")},
        {"--write-icon", dir.File("icon.jpg")},
    };
    for (auto args : cases) {
        args.insert(args.end(), {"--data-dir", dir.path()});
        EXPECT_EQ(RunGame(args), ExitBadArguments) << args.front();
    }
}

TEST_F(GameRunTest, HeadlessRunComposesTheSceneAndKeepsItsData)
{
    EXPECT_EQ(RunGame({"--headless", "--frames", "120", "--data-dir", dir.path(), "--seed", "4"}), ExitOk);
    EXPECT_TRUE(fs::exists(dir.File("prefs.sqlite3")));
    EXPECT_TRUE(fs::exists(dir.File("log.txt")));
}

TEST_F(GameRunTest, ACorruptStoreIsMovedAsideAndTheGameStarts)
{
    {
        std::ofstream garbage(dir.File("prefs.sqlite3"), std::ios::binary);
        garbage << "this is not a database, just bytes a crash left behind";
    }
    EXPECT_EQ(RunGame({"--headless", "--frames", "5", "--data-dir", dir.path()}), ExitOk);
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        if (entry.path().filename().string().starts_with("prefs.sqlite3.corrupt-")) ++kept;
    EXPECT_EQ(kept, 1);
}

TEST_F(GameRunTest, AnUnusableDataFolderExitsWithThree)
{
    std::ofstream(dir.File("occupied")) << "a file where the folder should be";
    EXPECT_EQ(RunGame({"--headless", "--frames", "1", "--data-dir", dir.File("occupied")}), ExitBadData);
    EXPECT_EQ(RunGame({"--headless", "--frames", "1", "--data-dir", dir.path(), "--content", dir.File("none")}),
              ExitBadData);
}

}  // namespace
}  // namespace bc
