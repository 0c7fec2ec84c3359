#pragma once
// Angle helpers of the vehicle's attitude control.
#include <algorithm>
#include <cmath>

#include "engine/math/Math.h"

namespace bc::VehicleMath {

// The angle in degrees (0..180) from `from` to `to`, signed by the side of `axis` on which
// their cross product lies. Degenerate input (a zero vector) answers 0: no correction rather
// than a NaN torque.
inline float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis)
{
    const float lengths = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (!(lengths > 1e-15f) || !std::isfinite(lengths)) return 0.0f;
    const float cosine = std::clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f);
    const float angle = std::acos(cosine) * Math::Rad2Deg;
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -angle : angle;
}

}  // namespace bc::VehicleMath
