// The SDK's clocks: Timer on the Unix clock, and the frame-rate sampler.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "sdk/FPS_MeasureTool.h"
#include "sdk/Timer.h"
#include "sdk/TimeUtils.h"
#include "support/EngineFixture.h"

namespace bc {
namespace {

std::int64_t g_now = 0;

class TimerTest : public ::testing::Test {
protected:
    TimerTest() { TimeUtils::SetClock([] { return g_now; }); }
    ~TimerTest() override { TimeUtils::SetClock(nullptr); }
};

TEST_F(TimerTest, CountsPlayedStretchesOnlyAndFinishResets)
{
    g_now = 1000;
    Timer timer(true, "t");
    timer.PlayTimer();
    g_now = 1010;
    timer.PauseTimer();
    g_now = 1100;  // paused: not counted
    timer.PlayTimer();
    g_now = 1105;
    EXPECT_EQ(timer.FinishTimerGetTime(), 15);
    EXPECT_EQ(timer.FinishTimerGetTime(), 0);
    EXPECT_FALSE(timer.IsCounting());
}

TEST_F(TimerTest, WorksPast2038AndNeverGoesNegative)
{
    const std::int64_t after2038 = std::int64_t{1} << 31;
    const struct {
        std::int64_t begin, end;
        std::int32_t expected;
    } cases[] = {
        {after2038 + 5, after2038 + 65, 60},  // a 32-bit begin time would have wrapped negative
        {2000, 1500, 0},                      // the clock was set back
        {after2038 - 10, after2038 + 10, 20},
    };
    for (const auto& c : cases) {
        Timer timer;
        g_now = c.begin;
        timer.PlayTimer();
        g_now = c.end;
        EXPECT_EQ(timer.FinishTimerGetTime(), c.expected) << c.begin << " -> " << c.end;
    }
}

TEST(FpsMeasureToolTest, AverageAndPercentilesOfTheSortedSamples)
{
    const std::vector<std::int32_t> sorted{50, 55, 60};
    EXPECT_EQ(FPS_MeasureTool::Average(sorted), 55);
    EXPECT_NEAR(FPS_MeasureTool::Percentile(sorted, 0.01f), 50.1, 1e-6);  // rank 1.02
    EXPECT_EQ(static_cast<int>(FPS_MeasureTool::Percentile(sorted, 0.05f)), 50);
    EXPECT_EQ(FPS_MeasureTool::Percentile({42}, 0.05f), 42);
    EXPECT_EQ(FPS_MeasureTool::Percentile(sorted, 1.0f), 60);
    // A whole session at a high rate must not overflow the sum.
    EXPECT_EQ(FPS_MeasureTool::Average(std::vector<std::int32_t>(3, INT32_MAX)), INT32_MAX);
}

TEST(FpsMeasureToolTest, FramesWithoutLengthAreSkippedAndNoSamplesGiveZeros)
{
    FPS_MeasureTool tool;
    for (const float dt : {0.0f, -0.016f, std::numeric_limits<float>::quiet_NaN(), 1e-12f, 0.02f}) tool.Sample(dt);
    ASSERT_EQ(tool.m_readings.size(), 2u);
    EXPECT_EQ(tool.m_readings[0], INT32_MAX);  // held within the integer, not undefined
    EXPECT_EQ(tool.m_readings[1], 50);
    tool.m_readings.clear();
    tool.m_isMeasuring = true;
    EXPECT_EQ(tool.StopMeasurement(), (std::array<std::int32_t, 3>{0, 0, 0}));
    EXPECT_FALSE(tool.m_isMeasuring);
}

class SamplingTest : public test::EngineFixture {
protected:
    Component& host = scene().CreateGameObject("host").AddComponent<Component>();
};

TEST_F(SamplingTest, OneSampleAtOnceThenOnePerSecond)
{
    FPS_MeasureTool tool;
    RunFrames(1);  // a frame of length, so the first sample has a rate
    tool.StartMeasuring(&host);
    EXPECT_EQ(tool.m_readings.size(), 1u);
    RunFrames(150);  // 2.5 s at 60 frames a second
    EXPECT_EQ(tool.m_readings.size(), 3u);
    // 1 / (1/60 in single precision) is a hair under 60, and samples are truncated.
    EXPECT_EQ(tool.m_readings.back(), 59);
}

TEST_F(SamplingTest, StoppingAndStartingWithinOneIntervalLeavesOneLoop)
{
    FPS_MeasureTool tool;
    RunFrames(1);
    tool.StartMeasuring(&host);
    RunFrames(10);
    tool.StopMeasurement();
    tool.StartMeasuring(&host);  // the first loop is still waiting out its second
    RunFrames(150);
    // One loop: the sample at the start and one each second. Two loops would give five.
    EXPECT_EQ(tool.m_readings.size(), 3u);
}

}  // namespace
}  // namespace bc
