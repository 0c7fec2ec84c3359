#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace bc {
namespace {

struct PacingCase {
    std::vector<std::string> args;
    bool parses;
    int maxFps;
    bool fixedClock;  // advances 1/60 s per frame as fast as it can: never paced
};

// Only a player's window runs on the clock and is held to --max-fps; a run that is measured,
// replayed or looked at frame by frame must never wait, or its results would take wall time
// (and a bot or a script would see different frame lengths).
TEST(CommandLineTest, OnlyAPlayersWindowIsPaced)
{
    const PacingCase cases[] = {
        {{}, true, 60, false},
        {{"--max-fps", "30"}, true, 30, false},
        {{"--max-fps", "0"}, true, 0, false},
        {{"--headless"}, true, 60, true},
        {{"--offscreen"}, true, 60, true},
        {{"--autoplay"}, true, 60, true},
        {{"--input-script", "drive.txt"}, true, 60, true},
        {{"--max-fps", "-1"}, false, 0, false},
        {{"--max-fps", "fast"}, false, 0, false},
        {{"--max-fps"}, false, 0, false},
    };
    for (const PacingCase& c : cases) {
        std::string joined;
        for (const std::string& a : c.args) joined += a + " ";
        SCOPED_TRACE(joined);
        CommandLine cl;
        std::string error;
        ASSERT_EQ(CommandLine::Parse(c.args, cl, error), c.parses) << error;
        if (!c.parses) {
            EXPECT_NE(error.find("--max-fps"), std::string::npos) << error;
            continue;
        }
        EXPECT_EQ(cl.maxFps, c.maxFps);
        EXPECT_EQ(cl.FixedClock(), c.fixedClock);
    }
}

}  // namespace
}  // namespace bc
