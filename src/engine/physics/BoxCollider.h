#pragma once
// A box-shaped collider in its object's local space. The pointer picks objects by it; the
// physics world builds its shapes from the same data.
#include "engine/physics/Collider.h"

namespace bc {

class BoxCollider final : public Collider {
public:
    Vector3 size{1, 1, 1};

    // Distance along the ray to the first hit, or a negative value when the ray misses.
    // `direction` must be unit length; the box follows the object's full transform.
    float Raycast(const Vector3& origin, const Vector3& direction) const;
};

}  // namespace bc
