#include "engine/physics/WheelCollider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace bc {

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const
{
    // The wheel hangs below its mount by the travel that the ground leaves it; in the air the
    // suspension is fully extended.
    const Rigidbody* body = attachedRigidbody();
    const Transform& frame = body ? body->transform() : transform();
    position = transform().position() - frame.up() * (suspensionDistance - _compression);
    // The wheel rolls about the body's right-hand axis, whichever way its own object is turned
    // (a part is turned to face the camera, its axle along its own z): the spin comes before
    // the object's rotation, in world space, so a wheel that has not turned keeps its pose.
    rotation = Math::AngleAxis(_spinDegrees, frame.right()) * transform().rotation();
}

Rigidbody* WheelCollider::attachedRigidbody() const { return _attachedBody.Find(transform()); }

void WheelCollider::OnEnable() { scene().System<PhysicsWorld>().Add(*this); }

void WheelCollider::OnDisable()
{
    if (auto* world = scene().FindSystem<PhysicsWorld>()) world->Remove(*this);
    _grounded = false;
    _compression = 0;
}

}  // namespace bc
