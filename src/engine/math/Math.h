#pragma once
// Vector and rotation vocabulary of the engine. The world is left-handed: +x right, +y up,
// +z forward; angles at the API are degrees. The rotation formulas are the usual ones (a
// quarter turn about z takes +x to +y); only the camera's projection knows the handedness.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace bc {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    static constexpr Color Rgb(int r8, int g8, int b8, float alpha = 1.0f)
    {
        return {static_cast<float>(r8) / 255.0f, static_cast<float>(g8) / 255.0f,
                static_cast<float>(b8) / 255.0f, alpha};
    }
    bool operator==(const Color&) const = default;
};

namespace Math {
inline constexpr float Deg2Rad = 0.017453292519943295f;
inline constexpr float Rad2Deg = 57.29577951308232f;

Quaternion Identity();
// Rotation by Euler angles in degrees, applied about z, then x, then y.
Quaternion Euler(float x, float y, float z);
inline Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
Quaternion AngleAxis(float degrees, const Vector3& axis);
Vector3 EulerAngles(const Quaternion& q);
float Clamp(float v, float lo, float hi);
float Clamp01(float v);
float Lerp(float a, float b, float t);
Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
}  // namespace Math

}  // namespace bc
