/*
 * Gives every live wheel the same motor torque each physics step and brakes them all together.
 */
#include "vehicle/TestCarController.h"

#include "engine/input/DebugAxes.h"
#include "engine/physics/WheelCollider.h"

namespace bc {

void TestCarController::SetWheelColliders(const std::vector<WheelCollider*>& wheels)
{
    _wheelColliders.assign(wheels.begin(), wheels.end());
}

void TestCarController::Start()
{
    for (const Ref<WheelCollider>& ref : _wheelColliders)
        if (WheelCollider* wheel = ref.Get()) wheel->brakeTorque = _torque;
}

void TestCarController::FixedUpdate()
{
    const float motor = _maxTorque * DebugAxes::Horizontal();
    const bool brakeHeld = DebugAxes::BrakeHeld();
    // Held: a hard brake every step; released: the brake comes off once and stays off.
    const bool released = _brakeWasHeld && !brakeHeld;
    // Stored only after the release test, which needs the previous step's value.
    _brakeWasHeld = brakeHeld;
    for (const Ref<WheelCollider>& ref : _wheelColliders) {
        WheelCollider* wheel = ref.Get();
        if (!wheel) continue;
        wheel->motorTorque = motor;
        // When neither branch applies, the brake torque stays as it is, so the resting brake from
        // Start holds until the key has been pressed and released once.
        if (brakeHeld)
            wheel->brakeTorque = _maxTorque * 10.0f;
        else if (released)
            wheel->brakeTorque = 0;
    }
}

}  // namespace bc
