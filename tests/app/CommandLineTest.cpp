// What the command line answers for the player's mistakes: the message must name the actual
// problem (a number too large is not "not a number"), and a screenshot that could never be
// written is refused before the run it was meant to show.
#include "app/CommandLine.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/TempDir.h"

namespace bc {
namespace {

// Feeds argument lists to CommandLine::Parse and checks its return value together with either the
// error text or the fields it filled. Rejected input is a table of rows, each pairing arguments
// with a fragment that is searched for in the message, so the wording around the fragment may
// change. Paths point into the fixture's temporary folder, and a test has to create the files and
// folders its arguments rely on before it parses.
struct BadCase {
    std::vector<std::string> args;
    std::string message;  // a part of the message the player must see
};

class CommandLineTest : public ::testing::Test {
protected:
    test::TempDir dir;
};

TEST_F(CommandLineTest, BadValuesSayWhatIsWrongWithThem)
{
    // The unnamed stream closes at the end of this statement, so the file is on disk before a row
    // is parsed. It gives "file/a.png" a parent that exists but is no folder, while shots.png has
    // an accepted ending and is a folder itself.
    std::ofstream(dir.File("file")) << "a file where a folder is expected";
    std::filesystem::create_directory(dir.File("shots.png"));
    // Several numbers sit one past a limit: 2147483648 follows the largest 32-bit int,
    // 18446744073709551616 the largest 64-bit unsigned value. -99999999999 does not fit an int
    // either, yet must be reported as below the minimum, not as too large.
    const std::vector<BadCase> cases = {
        {{"--frames", "99999999999"}, "--frames: '99999999999' is too large (at most 2147483647)"},
        {{"--frames", "2147483648"}, "is too large"},
        {{"--frames", "-99999999999"}, "is not a whole number of at least 1"},
        {{"--frames", "12x"}, "'12x' is not a whole number"},
        {{"--runs", "99999999999", "--autoplay"}, "--runs: '99999999999' is too large"},
        {{"--width", "100000"}, "--width: '100000' is too large (at most 16384)"},
        {{"--height", "32"}, "--height: '32' is not a whole number of at least 64"},
        {{"--seed", "18446744073709551616"}, "--seed: '18446744073709551616' is too large"},
        {{"--seed", "-1"}, "--seed: '-1' is not a whole number"},
        {{"--screenshot", "99999999999:" + dir.File("a.png")}, "--screenshot: frame '99999999999' is too large"},
        {{"--screenshot", "0:" + dir.File("a.png")}, "at least 1"},
        {{"--screenshot", "5:" + dir.File("a.bmp")}, "must end in .png, .jpg or .jpeg"},
        {{"--screenshot", "5:" + dir.File("a")}, "must end in .png, .jpg or .jpeg"},
        {{"--screenshot", "5:" + dir.File("missing/a.png")}, "folder '" + dir.File("missing") + "' does not exist"},
        {{"--screenshot", "5:" + dir.File("file/a.png")}, "does not exist"},
        {{"--screenshot", "5:" + dir.File("shots.png")}, "is a folder, not a file name"},
        {{"--frame-times", dir.File("missing/times.txt")}, "--frame-times: folder '" + dir.File("missing") + "' does not exist"},
        {{"--frame-times"}, "--frame-times needs a value"},
    };
    for (const BadCase& c : cases) {
        // Fresh for each row, so a message left by the row before cannot satisfy the search.
        CommandLine cl;
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(c.args, cl, error)) << c.args.front();
        EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
    }
}

TEST_F(CommandLineTest, GoodValuesAtTheLimitsAreTaken)
{
    CommandLine cl;
    std::string error;
    // The upper limits themselves must pass, the ending may be in capitals, and a repeated
    // --screenshot adds to the list instead of replacing the first.
    ASSERT_TRUE(CommandLine::Parse({"--frames", "2147483647", "--width", "16384", "--seed", "18446744073709551615",
                                    "--screenshot", "3:" + dir.File("a.PNG"), "--screenshot", "4:" + dir.File("b.jpeg"),
                                    "--version"},
                                   cl, error))
        << error;
    EXPECT_EQ(cl.frames, 2147483647);
    EXPECT_EQ(cl.width, 16384);
    EXPECT_TRUE(cl.sizeGiven);
    EXPECT_EQ(*cl.seed, 18446744073709551615u);
    ASSERT_EQ(cl.screenshots.size(), 2u);
    EXPECT_EQ(cl.screenshots[1].frame, 4);
    EXPECT_TRUE(cl.version);
}

TEST_F(CommandLineTest, AScreenshotFolderThatTakesNoFilesIsRefused)
{
    if (::geteuid() == 0) GTEST_SKIP() << "root may write into any folder";
    std::filesystem::create_directory(dir.File("locked"));
    // Read and execute without write: the folder can still be found and entered, so only the
    // missing write permission is left to refuse.
    std::filesystem::permissions(dir.File("locked"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    CommandLine cl;
    std::string error;
    EXPECT_FALSE(CommandLine::Parse({"--screenshot", "5:" + dir.File("locked/a.png")}, cl, error));
    EXPECT_NE(error.find("is not writable"), std::string::npos) << error;
    // Reached even when a check above fails, because those are EXPECT and not ASSERT; the folder
    // does not stay locked.
    std::filesystem::permissions(dir.File("locked"), std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace bc
