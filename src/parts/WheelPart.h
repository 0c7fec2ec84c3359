#pragma once
// The vehicle component of a wheel: a CarPart with its wheel collider and the components that
// pose the wheel's model on that collider. The template hands them over disabled, so a wheel on
// the grid is inert until the assembled vehicle activates it.
#include <vector>

#include "engine/core/Ref.h"
#include "parts/CarPart.h"

namespace bc {

class WheelPart final : public CarPart {
public:
    // The wheel collider; null until the physics wheel exists, or once it has been destroyed.
    Component* Wheel() const { return _wheel.Get(); }
    void SetWheel(Component* wheel) { _wheel = wheel; }
    const std::vector<Ref<Component>>& WheelBehaviour() const { return _wheelBehaviour; }
    void SetWheelBehaviour(const std::vector<Component*>& poses);

    // Enables the wheel collider and every pose component; called once per wheel at assembly.
    void Activate();

private:
    Ref<Component> _wheel;
    std::vector<Ref<Component>> _wheelBehaviour;
};

}  // namespace bc
