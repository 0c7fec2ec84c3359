#include "engine/physics/Collider.h"

#include "engine/physics/Rigidbody.h"

namespace bc {

Rigidbody* Collider::attachedRigidbody() const
{
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* body = t->gameObject().GetComponent<Rigidbody>()) return body;
    return nullptr;
}

// The physics world finds colliders when it syncs; these hooks let it notice changes at once.
void Collider::OnEnable() {}
void Collider::OnDisable() {}

}  // namespace bc
