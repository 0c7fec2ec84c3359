#pragma once
// A developer's stand-alone driver for a set of wheel colliders, steered by the debug axes
// (horizontal axis for the motor, the brake key for a hard brake). The game's vehicle does not
// use it.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace bc {

class WheelCollider;

class TestCarController final : public Component {
public:
    // Scene side.
    void SetWheelColliders(const std::vector<WheelCollider*>& wheels);
    void SetMaxTorque(float maxTorque) { _maxTorque = maxTorque; }
    void SetTorque(float torque) { _torque = torque; }

    // Every wheel starts held by the resting brake torque.
    void Start() override;
    void FixedUpdate() override;

private:
    std::vector<Ref<WheelCollider>> _wheelColliders;
    float _maxTorque = 0;
    float _torque = 0;
    bool _brakeWasHeld = false;
};

}  // namespace bc
