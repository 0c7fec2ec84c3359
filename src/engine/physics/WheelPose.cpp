/*
 * Copies the wheel collider's world pose onto this object's transform, leaving it alone while the
 * collider is missing or inactive.
 */
#include "engine/physics/WheelPose.h"

namespace bc {

void WheelPose::LateUpdate()
{
    WheelCollider* wheel = _wheel.Get();
    if (!wheel || !wheel->isActiveAndEnabled()) return;
    Vector3 position;
    Quaternion rotation;
    wheel->GetWorldPose(position, rotation);
    transform().SetPositionAndRotation(position, rotation);
}

}  // namespace bc
