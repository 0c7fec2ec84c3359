#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace bc::Math {

Quaternion Identity() { return Quaternion(1, 0, 0, 0); }

Quaternion AngleAxis(float degrees, const Vector3& axis)
{
    return glm::angleAxis(degrees * Deg2Rad, glm::normalize(axis));
}

Quaternion Euler(float x, float y, float z)
{
    // The axes are unit already, so AngleAxis's normalising (1/sqrt(1) = 1, exactly) would only
    // cost time: tweens and gauges turn things through here every frame.
    return glm::angleAxis(y * Deg2Rad, Vector3(0, 1, 0)) * glm::angleAxis(x * Deg2Rad, Vector3(1, 0, 0)) *
           glm::angleAxis(z * Deg2Rad, Vector3(0, 0, 1));
}

Vector3 EulerAngles(const Quaternion& q)
{
    // Inverse of Euler() for the z-x-y order; angles wrapped into [0, 360).
    const glm::mat3 m = glm::mat3_cast(q);
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto wrap = [](float deg) {
        float w = std::fmod(deg, 360.0f);
        return w < 0 ? w + 360.0f : w;
    };
    return {wrap(x * Rad2Deg), wrap(y * Rad2Deg), wrap(z * Rad2Deg)};
}

float Clamp(float v, float lo, float hi) { return std::max(lo, std::min(v, hi)); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale)
{
    Matrix4 m = glm::translate(Matrix4(1.0f), position) * glm::mat4_cast(rotation);
    return glm::scale(m, scale);
}

}  // namespace bc::Math
