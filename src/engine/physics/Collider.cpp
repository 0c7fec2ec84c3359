#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace bc {

Rigidbody* Collider::attachedRigidbody() const
{
    // The nearest body changes only with the hierarchy (a new parent, a component added or
    // removed); a body destroyed since is looked for again whatever the version says.
    const std::uint64_t now = Transform::hierarchyVersion();
    if (_attachedVersion == now && (_attached.Handle().IsNone() || _attached.Get())) return _attached.Get();
    Rigidbody* found = nullptr;
    for (Transform* t = &transform(); t && !found; t = t->parent()) found = t->gameObject().GetComponent<Rigidbody>();
    _attached = found;
    _attachedVersion = now;
    return found;
}

// The world finds each collider's body, shape and pose when it syncs; registering only says
// that the collider takes part.
void Collider::OnEnable() { scene().System<PhysicsWorld>().Add(*this); }

void Collider::OnDisable()
{
    if (auto* world = scene().FindSystem<PhysicsWorld>()) world->Remove(*this);
}

}  // namespace bc
