#include "engine/loop/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace bc {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

struct Frame {
    Clock::duration work;  // how long the frame itself takes
    bool atRest;
};

// Plays frames on a made-up clock (no sleeping) and answers when each frame started.
std::vector<Clock::duration> Starts(FramePacer& pacer, const std::vector<Frame>& frames)
{
    const Clock::time_point origin{};
    Clock::time_point now = origin;
    std::vector<Clock::duration> starts;
    for (const Frame& f : frames) {
        starts.push_back(now - origin);
        now += f.work;
        now = pacer.NextFrameStart(now, f.atRest);
    }
    return starts;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

TEST(FramePacerTest, FastFramesStartSixtyTimesASecondWithoutDrift)
{
    FramePacer pacer;
    const std::vector<Clock::duration> starts = Starts(pacer, std::vector<Frame>(121, Frame{2ms, false}));
    // The schedule starts as the first frame ends and is absolute from there: 119 periods later
    // exactly 119/60 s have gone.
    EXPECT_NEAR(Ms(starts[120] - starts[1]), 119 * 1000.0 / 60, 0.01);
    for (std::size_t i = 2; i < starts.size(); ++i) EXPECT_NEAR(Ms(starts[i] - starts[i - 1]), 1000.0 / 60, 0.01);
}

TEST(FramePacerTest, APictureAtRestDropsToThirtyAndComesBackAtOnce)
{
    FramePacer pacer;
    const std::vector<Clock::duration> starts =
        Starts(pacer, {{1ms, false}, {1ms, true}, {1ms, true}, {1ms, false}, {1ms, false}});
    EXPECT_NEAR(Ms(starts[2] - starts[1]), 1000.0 / 30, 0.01);
    EXPECT_NEAR(Ms(starts[3] - starts[2]), 1000.0 / 30, 0.01);
    // The first changed frame asks for the quick rate: the next one is no more than 1/60 s away.
    EXPECT_LE(Ms(starts[4] - starts[3]), 1000.0 / 60 + 0.01);
}

TEST(FramePacerTest, ASlowFrameIsNotFollowedByABurst)
{
    FramePacer pacer;
    const std::vector<Clock::duration> starts = Starts(pacer, {{2ms, false}, {100ms, false}, {2ms, false}, {2ms, false}});
    // After the long frame the next starts at once and the one after a full period later.
    EXPECT_NEAR(Ms(starts[2] - starts[1]), 100.0, 0.01);
    EXPECT_NEAR(Ms(starts[3] - starts[2]), 1000.0 / 60, 0.01);
}

TEST(FramePacerTest, NoCapNeverWaits)
{
    FramePacer pacer(0);
    const std::vector<Clock::duration> starts = Starts(pacer, {{1ms, false}, {1ms, true}, {1ms, false}});
    EXPECT_NEAR(Ms(starts[2]), 2.0, 0.01);
}

}  // namespace
}  // namespace bc
