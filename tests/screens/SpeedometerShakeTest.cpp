// The speedometer shake on damage: a wander of random steps for the shake time, a 0.1 s
// return, and an end exactly where the widget rested.
#include <gtest/gtest.h>

#include "screens/ScreensFixture.h"

namespace bc {
namespace {

class SpeedometerShakeTest : public test::ScreensFixture {
protected:
    Vector2 Position() const { return o.speedometer->rectTransform.anchoredPosition; }
    void Damage() { bus.Fire<GameSignals::VehicleDamagedEvent>(); }
};

TEST_F(SpeedometerShakeTest, ZeroShakeTimeHoldsStillAndEndsAtTheStart)
{
    shakeTime = 0.0f;
    SetFirstLaunch(false);
    Build();
    bus.Fire<VehicleReadyEvent>();
    const Vector2 rest = Position();
    Damage();
    for (int frame = 0; frame < 10; ++frame) {
        EXPECT_EQ(Position(), rest) << "frame " << frame;
        RunFrames(1);
    }
    EXPECT_EQ(Position(), rest);
}

TEST_F(SpeedometerShakeTest, ShakeWandersWithinItsStepsThenReturnsToTheStart)
{
    shakeTime = 0.3f;
    shakeForce = 6.0f;
    SetFirstLaunch(false);
    Build();
    bus.Fire<VehicleReadyEvent>();
    const Vector2 rest = Position();
    Damage();
    Vector2 last = Position();
    EXPECT_NE(last, rest) << "the first step runs inside the damage signal";
    EXPECT_LE(glm::length(last - rest), shakeForce + 1e-4f);
    bool leftOneStep = false;
    for (int frame = 0; frame < 17; ++frame) {  // within the 0.3 s of shaking
        RunFrames(1);
        EXPECT_LE(glm::length(Position() - last), shakeForce + 1e-4f) << "one step per frame";
        leftOneStep = leftOneStep || glm::length(Position() - rest) > shakeForce;
        last = Position();
    }
    EXPECT_TRUE(leftOneStep) << "the steps accumulate (seeded, so this is repeatable)";
    RunFrames(30);
    EXPECT_EQ(Position(), rest);
}

// Overlapping runs each return to where the widget rested before the first one, so quick
// repeated damage never leaves the speedometer displaced.
TEST_F(SpeedometerShakeTest, OverlappingShakesEndWhereTheWidgetRested)
{
    SetFirstLaunch(false);
    Build();
    bus.Fire<VehicleReadyEvent>();
    const Vector2 rest = Position();
    Damage();
    RunFrames(6);
    Damage();
    RunFrames(3);
    Damage();
    RunFrames(60);
    EXPECT_EQ(Position(), rest);
    Damage();  // a later, lone shake starts from the same rest
    RunFrames(60);
    EXPECT_EQ(Position(), rest);
}

}  // namespace
}  // namespace bc
