#include "engine/physics/WheelCollider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace bc {

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const
{
    // The wheel hangs below its mount by the travel that the ground leaves it; in the air the
    // suspension is fully extended.
    const Rigidbody* body = attachedRigidbody();
    const Vector3 up = body ? body->transform().up() : transform().up();
    position = transform().position() - up * (suspensionDistance - _compression);
    rotation = transform().rotation() * Math::AngleAxis(_spinDegrees, Vector3(1, 0, 0));
}

Rigidbody* WheelCollider::attachedRigidbody() const
{
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* body = t->gameObject().GetComponent<Rigidbody>()) return body;
    return nullptr;
}

void WheelCollider::OnEnable() { scene().System<PhysicsWorld>().Add(*this); }

void WheelCollider::OnDisable()
{
    if (auto* world = scene().FindSystem<PhysicsWorld>()) world->Remove(*this);
    _grounded = false;
    _compression = 0;
}

}  // namespace bc
