// The track-following pitch correction in the physics world, and the developer's debug driver.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/DebugAxes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/splines/SplineTrack.h"
#include "engine/splines/TrackProjector.h"
#include "support/EngineFixture.h"
#include "vehicle/CarAngleCorrector.h"
#include "vehicle/TestCarController.h"

namespace bc {
namespace {

// One body attitude and track slope, with the direction in which the corrector should turn the
// body. Only the sign is expected, so tuning the strength of the correction does not break the
// cases.
struct PitchCase {
    const char* name;
    float pitch;       // degrees about x of the body; negative lifts the nose
    float trackRise;   // rise of the track per unit of run
    int spinSign;      // expected sign of the angular velocity about x after one step
};

class CarAngleCorrectorTest : public test::EngineFixture, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(CarAngleCorrectorTest, PitchesTheNoseTowardsTheTrack)
{
    const PitchCase& c = GetParam();
    const Vector3 gravity = Physics::gravity();
    // Without gravity the body does not fall, so any spin measured below comes from the
    // correction. Gravity is global and is put back before the checks.
    Physics::SetGravity({0, 0, 0});
    SplineTrack& track = scene().CreateGameObject("Track").AddComponent<SplineTrack>();
    // A straight track along z through the origin, where the car stands. A rise of 0.5 runs from y
    // = -5 to y = 5 over 20 units, a climb of about 27 degrees.
    track.SetPoints({{0, -10 * c.trackRise, -10}, {0, 10 * c.trackRise, 10}});
    GameObject& car = scene().CreateGameObject("Car");
    car.transform().SetEulerAngles({c.pitch, 0, 0});
    car.transform().SetPosition({0, 0, 0});
    car.AddComponent<BoxCollider>().size = {1, 1, 3};
    Rigidbody& body = car.AddComponent<Rigidbody>();
    TrackProjector& projector = car.AddComponent<TrackProjector>();
    projector.SetTrack(&track);
    // Done once the track has its points and has been handed over, so the projector builds from
    // the finished line.
    projector.Rebuild();
    car.AddComponent<CarAngleCorrector>().SetParts(&body, &projector);

    // A single frame covers about 0.0167 s, less than one physics step; two cover about 0.0333 s.
    RunFrames(2);  // at least one physics step at 1/60 s frames and a 0.02 s step
    const float spin = body.angularVelocity().x;
    Physics::SetGravity(gravity);
    // A case with a direction passes when spin and sign agree: a spin of -0.2 with sign -1 gives
    // 0.2, above 0. A sign of 0 would make that product 0 for any spin, so it needs its own check.
    if (c.spinSign == 0)
        EXPECT_NEAR(spin, 0.0f, 1e-4f);
    else
        EXPECT_GT(spin * static_cast<float>(c.spinSign), 0.0f) << spin;
}

// The first two cases turn the body back to level: with the nose up at -20 the spin must be
// positive, with the nose down at 20 negative. The last two start level, so only the slope of the
// track can call for a turn.
INSTANTIATE_TEST_SUITE_P(Cases, CarAngleCorrectorTest,
                         ::testing::Values(PitchCase{"NoseUpOnFlat", -20, 0, +1},
                                           PitchCase{"NoseDownOnFlat", 20, 0, -1},
                                           PitchCase{"LevelOnFlat", 0, 0, 0},
                                           // Level on a climb: the nose comes up (negative x).
                                           PitchCase{"LevelOnAClimb", 0, 0.5f, -1}),
                         [](const auto& param) { return std::string(param.param.name); });

class TestCarControllerTest : public test::EngineFixture {
protected:
    // The debug axes are global; without the reset, the axis value of the last step would still be
    // set in the next test.
    ~TestCarControllerTest() override { DebugAxes::Reset(); }
};

TEST_F(TestCarControllerTest, AxisDrivesAndTheBrakeKeyHoldsUntilReleased)
{
    GameObject& car = scene().CreateGameObject("Car");
    std::vector<WheelCollider*> wheels{&car.AddComponent<WheelCollider>(), &car.AddComponent<WheelCollider>()};
    GameObject& gone = scene().CreateGameObject("Gone");
    wheels.push_back(&gone.AddComponent<WheelCollider>());
    TestCarController& driver = car.AddComponent<TestCarController>();
    driver.SetWheelColliders(wheels);
    driver.SetMaxTorque(50);
    driver.SetTorque(7);
    // The driver was given this wheel while it existed and must cope with its loss when it next
    // runs. The test drops its own pointer as well, so the loop below touches only living wheels.
    GameObject::Destroy(&gone);
    wheels.pop_back();

    RunFrames(1);
    EXPECT_FLOAT_EQ(wheels[0]->brakeTorque, 7.0f) << "held by the resting brake from the start";

    // The steps build on each other, so their order matters. Motor torque is the axis times the
    // maximum of 50: 0.5 gives 25 and -1 gives -50. The brake stays at the resting 7 until the key
    // is first held, is 500 while held, and drops to 0 on release, where it remains in the last
    // step.
    struct Step {
        float axis;
        bool brake;
        float motor, brakeTorque;
    };
    for (const Step& s : {Step{0.5f, false, 25, 7}, Step{-1, true, -50, 500}, Step{0, false, 0, 0}, Step{1, false, 50, 0}}) {
        DebugAxes::SetHorizontal(s.axis);
        DebugAxes::SetBrakeHeld(s.brake);
        // Called directly so that each row gets exactly one update, whatever the frame and physics
        // step lengths.
        driver.FixedUpdate();
        for (WheelCollider* wheel : wheels) {
            EXPECT_FLOAT_EQ(wheel->motorTorque, s.motor);
            EXPECT_FLOAT_EQ(wheel->brakeTorque, s.brakeTorque);
        }
    }
}

}  // namespace
}  // namespace bc
