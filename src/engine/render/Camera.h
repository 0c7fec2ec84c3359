#pragma once
// A perspective (or orthographic) camera looking along its transform's +z. Maps between world
// points and screen pixels (origin bottom-left, y up) for the current Screen size.
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace bc {

class Camera final : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    // On a screen too narrow for it (a phone held upright), the vertical field of view widens
    // so that at least this much stays in view across. 0: the vertical one alone decides.
    float minHorizontalFieldOfView = 0.0f;  // degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units
    Color backgroundColor = Color::Rgb(115, 178, 230);

    // The enabled camera tagged "MainCamera" of the active scene, else its first enabled one.
    static Camera* main();

    // screen.z is the distance in front of the camera along its forward axis.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // z of the result is that distance for the world point.
    Vector3 WorldToScreenPoint(const Vector3& world) const;

    float aspect() const;
    // The vertical field of view in use for the current screen (degrees).
    float effectiveFieldOfView() const;
    Matrix4 viewMatrix() const;
    Matrix4 projectionMatrix() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace bc
