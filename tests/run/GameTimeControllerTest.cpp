// The slow-motion start (real-time length, then normal speed) and the tutorial's time stop.
#include <gtest/gtest.h>

#include <memory>

#include "messaging/GameEvents.h"
#include "messaging/GameSignals.h"
#include "engine/core/Time.h"
#include "engine/di/SignalBus.h"
#include "run/time/GameTimeController.h"
#include "services/AsyncTaskProcessor.h"

namespace bc {
namespace {

// What one game scene holds: the bus, the processor and the controller, which go together
// (the bus keeps its subscriptions for as long as it lives).
struct TimeRig {
    TimeRig(float slowEffect, float slowTime) : settings(slowEffect, slowTime)
    {
        // The controller is handed the bus in its constructor, so both signals are declared before
        // it is made.
        bus.DeclareSignal<VehicleReadyEvent>();
        bus.DeclareSignal<GameSignals::TutorialTimeStopEvent>();
        controller = std::make_unique<GameTimeController>(processor, settings, bus);
    }
    // One frame of `unscaledDt` real seconds, as the frame loop runs it.
    void Frame(float unscaledDt)
    {
        // The new frame's time must be set before the tick, or the processes would run on the
        // previous frame's length.
        Time::BeginFrame(unscaledDt);
        processor.Tick();
    }
    void TimeStop(bool enable)
    {
        GameSignals::TutorialTimeStopEvent evt;
        evt.IsEnable = enable;
        bus.Fire(evt);
    }
    void VehicleReady() { bus.Fire<VehicleReadyEvent>(); }

    SignalBus bus;
    AsyncTaskProcessor processor;
    GameTimeController::Settings settings;
    // Declared last and so destroyed first, while the bus, processor and settings it was built
    // with are still alive.
    std::unique_ptr<GameTimeController> controller;
};

class GameTimeControllerTest : public ::testing::Test {
protected:
    // Time is static state shared by the whole test program. Resetting it on both sides keeps a
    // leftover scale from leaking into or out of a test.
    GameTimeControllerTest() { Time::Reset(); }
    ~GameTimeControllerTest() override { Time::Reset(); }
};

TEST_F(GameTimeControllerTest, SlowStartLastsItsTimeInRealSeconds)
{
    struct Case {
        float slowEffect, slowTime, frame;
        int slowFrames;  // frames that end with the slow scale set
    };
    // The expected count is slowTime divided by the frame length: 1.0 s at 0.25 s gives 4 slow
    // frames, and the fifth restores normal speed. Counted in scaled time, each frame would add
    // only 0.075 s and the effect would last about 14. The lengths and times are exact in binary,
    // so rounding cannot shift a count.
    const Case cases[] = {{0.3f, 1.0f, 0.25f, 4}, {0.5f, 1.0f, 0.5f, 2}, {0.25f, 1.5f, 0.25f, 6}, {0.3f, 0.0f, 0.25f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "slow " << c.slowEffect << " for " << c.slowTime << " s at " << c.frame);
        TimeRig rig(c.slowEffect, c.slowTime);
        rig.VehicleReady();
        EXPECT_EQ(Time::timeScale(), 1.0f) << "the process starts at the next tick";
        int slowFrames = 0;
        // The process must count as running before its first tick, or this loop would never enter.
        // The limit of 20 ends the test if the process never finishes; the longest case needs 7
        // frames.
        for (int i = 0; i < 20 && rig.processor.IsRunning(); ++i) {
            rig.Frame(c.frame);
            if (Time::timeScale() == c.slowEffect) ++slowFrames;
        }
        EXPECT_EQ(slowFrames, c.slowFrames) << "scaled time would have stretched it";
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_FALSE(rig.processor.IsRunning());
    }
}

TEST_F(GameTimeControllerTest, TutorialStopHoldsTimeUntilReleased)
{
    TimeRig rig(0.3f, 1.0f);
    // No frame is run in this test: the stop and the release must both act within Fire itself.
    rig.TimeStop(true);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    rig.TimeStop(false);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(GameTimeControllerTest, SlowStartEndingDuringATutorialStopLiftsIt)
{
    TimeRig rig(0.3f, 1.0f);
    rig.VehicleReady();
    rig.Frame(0.25f);
    rig.TimeStop(true);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // With the frame before the stop, these make up the full 1.0 s. The slow start must not set
    // its 0.3 again on each tick, as that would break the stop.
    for (int i = 0; i < 3; ++i) rig.Frame(0.25f);
    EXPECT_EQ(Time::timeScale(), 0.0f) << "real time still runs while the game stands";
    // The fifth frame ends the slow start, which sets normal speed although no release was fired.
    rig.Frame(0.25f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(GameTimeControllerTest, LeavingTheSceneMidEffectHandsOnNormalSpeed)
{
    struct Case {
        const char* name;
        bool slowStart, stop, release;
        float expected;
    };
    const Case cases[] = {{"during the slow start", true, false, false, 1.0f},
                          {"during a tutorial stop", false, true, false, 1.0f},
                          {"after a released stop, someone else's scale stays", false, true, true, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time::SetTimeScale(1.0f);
        {
            TimeRig rig(0.3f, 1.0f);
            if (c.slowStart) {
                rig.VehicleReady();
                rig.Frame(0.25f);
            }
            if (c.stop) rig.TimeStop(true);
            if (c.release) {
                rig.TimeStop(false);
                Time::SetTimeScale(0.5f);  // not ours to undo
            }
            // Makes sure the scale is off normal just before the rig goes, so a 1.0 afterwards can
            // only come from its destruction. In the last case the stop is already released, so
            // the 0.5 must survive.
            ASSERT_NE(Time::timeScale(), 1.0f);
        }
        EXPECT_EQ(Time::timeScale(), c.expected);
    }
}

}  // namespace
}  // namespace bc
