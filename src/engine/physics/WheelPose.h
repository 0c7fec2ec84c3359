#pragma once
// Keeps a wheel's model posed on its wheel collider: the suspension's travel and the spin.
// Part templates keep it disabled with the collider, so a wheel on the grid does not move.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/WheelCollider.h"

namespace bc {

class WheelPose final : public Component {
public:
    void SetWheel(WheelCollider* wheel) { _wheel = wheel; }
    void LateUpdate() override;

private:
    Ref<WheelCollider> _wheel;
};

}  // namespace bc
