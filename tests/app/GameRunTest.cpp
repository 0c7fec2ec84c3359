// The executable's contract: arguments, exit codes, the data folder and a broken store.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/Game.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace bc {
namespace {

namespace fs = std::filesystem;

// Runs the whole game through RunGame inside the test process and judges it by the exit code and
// by the files left in a temporary data folder. The log is shared by the process, so its level is
// set before each test and its file is dropped afterwards, while the folder member still exists.
// Tests that need a damaged or occupied path prepare it before they start the game.
class GameRunTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetLevel(LogLevel::Error); }
    void TearDown() override { Log::SetFile(""); }
    test::TempDir dir;
};

TEST_F(GameRunTest, BadArgumentsExitWithTwo)
{
    // Some rows hold one bad value, others options that are refused only together or alone, such
    // as --headless with --offscreen, or --runs without --autoplay.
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
    // Taken by value, because the table is const and the data folder is appended to each row.
    for (auto args : cases) {
        // Appending means that a lone "--frames" is followed by "--data-dir" and not by the end of
        // the list; it must still be refused.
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

// One line per frame, in order, after a header that names the columns; nothing else.
TEST_F(GameRunTest, FrameTimesHaveOneLinePerFrame)
{
    const std::string path = dir.File("times.txt");
    ASSERT_EQ(RunGame({"--headless", "--frames", "5", "--frame-times", path, "--data-dir", dir.path()}), ExitOk);
    std::ifstream in(path);
    std::string header;
    std::getline(in, header);
    EXPECT_EQ(header, "# frame ms scene preparing");
    int expectedFrame = 1;
    for (std::string line; std::getline(in, line); ++expectedFrame) {
        std::istringstream fields(line);
        // The start values all fail the checks below, so a field that was never filled cannot pass
        // as a good one.
        int frame = 0, scene = -2, preparing = -1;
        double ms = -1;
        ASSERT_TRUE(fields >> frame >> ms >> scene >> preparing) << line;
        EXPECT_EQ(frame, expectedFrame);
        EXPECT_GE(ms, 0.0);
        EXPECT_EQ(scene, 0);
        EXPECT_EQ(preparing, 0);
    }
    // The counter starts at 1 and moves on after each line, so five lines leave it at 6. A missing
    // line would leave it lower, an extra one higher.
    EXPECT_EQ(expectedFrame, 6);
}

TEST_F(GameRunTest, ACorruptStoreIsMovedAsideAndTheGameStarts)
{
    {
        // The inner block closes the stream, which puts the bytes on disk before the game opens
        // the file as its store.
        std::ofstream garbage(dir.File("prefs.sqlite3"), std::ios::binary);
        garbage << "this is not a database, just bytes a crash left behind";
    }
    EXPECT_EQ(RunGame({"--headless", "--frames", "5", "--data-dir", dir.path()}), ExitOk);
    // Counts by prefix, as the end of the name is left open here. Exactly one match shows that the
    // broken file was kept, and set aside once.
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        if (entry.path().filename().string().starts_with("prefs.sqlite3.corrupt-")) ++kept;
    EXPECT_EQ(kept, 1);
}

TEST_F(GameRunTest, AnUnusableDataFolderExitsWithThree)
{
    std::ofstream(dir.File("occupied")) << "a file where the folder should be";
    // Here the data folder is a regular file; in the next run the data folder is usable and the
    // content folder is the one that does not exist. Both end with the same code.
    EXPECT_EQ(RunGame({"--headless", "--frames", "1", "--data-dir", dir.File("occupied")}), ExitBadData);
    EXPECT_EQ(RunGame({"--headless", "--frames", "1", "--data-dir", dir.path(), "--content", dir.File("none")}),
              ExitBadData);
}

}  // namespace
}  // namespace bc
