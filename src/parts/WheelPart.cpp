/*
 * Holds a wheel's collider and pose components as references that may go null, and enables
 * whichever still exist at activation.
 */
#include "parts/WheelPart.h"

namespace bc {

void WheelPart::SetWheelBehaviour(const std::vector<Component*>& poses)
{
    _wheelBehaviour.assign(poses.begin(), poses.end());
}

void WheelPart::Activate()
{
    if (Component* wheel = _wheel.Get()) wheel->SetEnabled(true);
    for (const Ref<Component>& pose : _wheelBehaviour)
        if (Component* component = pose.Get()) component->SetEnabled(true);
}

}  // namespace bc
