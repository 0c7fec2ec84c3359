#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace bc {

Rigidbody* Collider::attachedRigidbody() const { return _attachedBody.Find(transform()); }

// The world finds each collider's body, shape and pose when it syncs; registering only says
// that the collider takes part.
void Collider::OnEnable() { scene().System<PhysicsWorld>().Add(*this); }

void Collider::OnDisable()
{
    if (auto* world = scene().FindSystem<PhysicsWorld>()) world->Remove(*this);
}

}  // namespace bc
