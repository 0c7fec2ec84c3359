// Drive and brake steps on the wheel colliders of an assembled vehicle: torque, fuel, the
// reverse kick, the ground ray and the correction effects.
#include <gtest/gtest.h>

#include <vector>

#include "grid/GameLayers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/WheelCollider.h"
#include "engine/splines/SplineTrack.h"
#include "vehicle/VehicleFixture.h"
#include "parts/CorrectionEffects.h"
#include "parts/ICorrectionEffects.h"

namespace bc {
namespace {

class CountingEffects final : public ICorrectionEffects {
public:
    void Play() override { log += 'P'; }
    void Stop() override { log += 'S'; }
    std::string log;
};

class WheelDrivingTest : public test::VehicleFixture {
protected:
    WheelPart& AddWheel(GameObject& object) override
    {
        WheelPart& wheel = object.AddComponent<WheelPart>();
        WheelCollider& collider = object.AddComponent<WheelCollider>();
        collider.SetEnabled(false);
        wheel.SetWheel(&collider);
        return wheel;
    }
    static WheelCollider& Collider(GridPart& part) { return *part.GetComponent<WheelCollider>(); }

    // Cabin and cargo with `count` wheels of power 250 and braking torque 80 to the right of the
    // cargo, assembled; the vehicle stands above the grid's origin, nothing under it.
    void Assemble(int count, WheelsController::Settings::Fields fields)
    {
        Part({.type = PartType::Cabin, .cell = 0, .energy = 1});
        Part({.type = PartType::Cargo, .cell = 1});
        for (int i = 0; i < count; ++i)
            wheelParts.push_back(&Part({.type = PartType::Wheel, .cell = 2 + i, .power = 250, .breakingTorque = 80}));
        Compose(fields);
        constructor->AssembleVehicle();
        ASSERT_EQ(ready, 1);
    }

    std::vector<GridPart*> wheelParts;
};

TEST_F(WheelDrivingTest, InTheAirEveryWheelGetsFullPowerAndSpendsFuel)
{
    // Bounds (0, 0) would clamp a grounded torque to nothing: in the air they do not apply.
    Assemble(4, {.fuelConsumption = 0.0001f, .torqueBounds = {0, 0}});
    for (GridPart* wheel : wheelParts) EXPECT_TRUE(Collider(*wheel).enabled()) << "assembly activates the wheels";

    wheels->Go();
    EXPECT_FLOAT_EQ(wheels->CurrentFuel(), 1.0f - 0.0004f);
    for (GridPart* wheel : wheelParts) EXPECT_FLOAT_EQ(Collider(*wheel).motorTorque, 250.0f);
}

TEST_F(WheelDrivingTest, GroundedTorqueIsClampedAndAZeroLengthGroundRayIsNotGround)
{
    Assemble(1, {.maxSpeed = 10, .groundedThresholdValue = 4, .raycastLayerMask = LayerMask::Layer(GameLayers::Track),
                 .torqueBounds = {-150, 200}});
    GameObject& ground = scene().CreateGameObject("Ground");
    ground.SetLayer(GameLayers::Track);
    ground.AddComponent<BoxCollider>().size = {4, 1, 40};
    ground.transform().SetPosition({0, -0.5f, 0});
    SplineTrack& track = scene().CreateGameObject("Track").AddComponent<SplineTrack>();
    track.SetPoints({{0, 0.5f, -20}, {0, 0.5f, 20}});
    projector->SetTrack(&track);
    WheelCollider& wheel = Collider(*wheelParts[0]);

    wrapper->transform().SetPosition({0, 2, 0});
    projector->Rebuild();
    wheels->Go();
    EXPECT_FLOAT_EQ(wheel.motorTorque, 200.0f) << "at rest on the ground: the power, clamped";

    // Sitting exactly on the track's point, the ray has no direction: airborne, full power.
    wrapper->transform().SetPosition({0, 0.5f, 0});
    projector->Rebuild();
    wheels->Go();
    EXPECT_FLOAT_EQ(wheel.motorTorque, 250.0f);
}

TEST_F(WheelDrivingTest, RanOutIsSignalledOnceAndThenDrivingBrakes)
{
    Assemble(2, {.fuelConsumption = 0.3f});
    wheels->Go();  // 1 → 0.4
    wheels->Go();  // → -0.2, reported with the first wheel that empties it
    EXPECT_EQ(ranOut, std::vector<bool>{true});
    wheels->Go();
    EXPECT_EQ(ranOut, std::vector<bool>{true});
    EXPECT_FLOAT_EQ(Collider(*wheelParts[0]).motorTorque, 0.0f) << "an empty tank turns driving into braking";
}

TEST_F(WheelDrivingTest, BrakingWhileMovingThenAReverseKickOnTheFirstWheelOnly)
{
    Assemble(3, {});
    body->SetVelocity({0, 0, 5});
    wheels->Brake();
    for (GridPart* wheel : wheelParts) {
        EXPECT_FLOAT_EQ(Collider(*wheel).brakeTorque, 80.0f);
        EXPECT_FLOAT_EQ(Collider(*wheel).motorTorque, 0.0f);
    }

    body->SetVelocity({0, 0, 0.05f});
    wheels->Brake();
    const std::vector<float> kicked{Collider(*wheelParts[0]).motorTorque, Collider(*wheelParts[1]).motorTorque,
                                    Collider(*wheelParts[2]).motorTorque};
    EXPECT_EQ(kicked, (std::vector<float>{-100, 0, 0}));
    for (GridPart* wheel : wheelParts) EXPECT_FLOAT_EQ(Collider(*wheel).brakeTorque, 0.0f);

    wheels->Brake();
    EXPECT_FLOAT_EQ(Collider(*wheelParts[0]).motorTorque, 0.0f) << "the kick lasts one step";

    wheels->ResetBrakes();
    body->SetVelocity({0, 0, 5});
    wheels->Brake();
    wheels->ResetBrakes();
    for (GridPart* wheel : wheelParts) EXPECT_FLOAT_EQ(Collider(*wheel).brakeTorque, 0.0f);
}

TEST_F(WheelDrivingTest, CorrectionEffectsPlayWhenTakingOffStopOnBrakingAndAreSkippedWhenAbsent)
{
    Assemble(1, {});
    CountingEffects effects;
    wheels->AddEffectController(&effects);
    wheels->Go();  // airborne from grounded: switch on
    wheels->Go();  // still airborne: no change
    wheels->Brake();
    EXPECT_EQ(effects.log, "PS");

    // A cabin without effects hands over none, and effects that died with their cabin are
    // not called either.
    wheels->AddEffectController(nullptr);
    wheels->Go();
    wheels->Brake();
    CorrectionEffects& component = scene().CreateGameObject("Effects").AddComponent<CorrectionEffects>();
    wheels->AddEffectController(&component);
    GameObject::Destroy(&component.gameObject());
    RunFrames(1);
    wheels->Brake();
    EXPECT_EQ(effects.log, "PS");
}

TEST_F(WheelDrivingTest, AWheelWhoseObjectIsGoneIsSkipped)
{
    Assemble(2, {.fuelConsumption = 0.1f});
    GameObject::Destroy(&wheelParts[0]->gameObject());
    RunFrames(1);
    wheels->Go();
    EXPECT_FLOAT_EQ(wheels->CurrentFuel(), 0.9f) << "only the remaining wheel spends";
    wheels->Brake();
    wheels->ResetBrakes();
}

}  // namespace
}  // namespace bc
