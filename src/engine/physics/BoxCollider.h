#pragma once
// A box-shaped collider in its object's local space. The pointer picks objects by it now;
// the physics world builds its shapes from the same data.
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace bc {

class BoxCollider final : public Component {
public:
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};
    bool isTrigger = false;

    // Distance along the ray to the first hit, or a negative value when the ray misses.
    // `direction` must be unit length; the box follows the object's full transform.
    float Raycast(const Vector3& origin, const Vector3& direction) const;
};

}  // namespace bc
