#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bc {

float BoxCollider::Raycast(const Vector3& origin, const Vector3& direction) const
{
    // Into the box's local space, where it is axis-aligned; distances scale back linearly.
    const Matrix4 toLocal = transform().worldToLocalMatrix();
    const Vector3 o = Vector3(toLocal * Vector4(origin, 1.0f)) - center;
    const Vector3 d = Vector3(toLocal * Vector4(direction, 0.0f));
    const Vector3 half = size * 0.5f;
    float tMin = 0.0f, tMax = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(d[axis]) < 1e-9f) {
            if (o[axis] < -half[axis] || o[axis] > half[axis]) return -1.0f;
            continue;
        }
        float t1 = (-half[axis] - o[axis]) / d[axis];
        float t2 = (half[axis] - o[axis]) / d[axis];
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return -1.0f;
    }
    // The local parameter equals the world one: the direction was mapped, not normalised.
    return tMin;
}

}  // namespace bc
