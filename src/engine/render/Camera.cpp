/*
 * Converts between world points and screen pixels and builds the view and projection matrices from
 * the camera's pose and lens fields. Both conversions and the perspective matrix take their angle
 * from effectiveFieldOfView, so points and picture agree when a narrow screen widens the view.
 * Enabling a camera enters it in its scene's RenderRegistry, the list main() searches first.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/RenderRegistry.h"
#include "engine/scene/RegistryList.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"

namespace bc {

Camera* Camera::main()
{
    Scene* scene = SceneManager::Instance().activeScene();
    if (!scene) return nullptr;
    auto pick = [](const std::vector<Camera*>& cameras) -> Camera* {
        for (Camera* camera : cameras)
            if (camera->gameObject().CompareTag("MainCamera")) return camera;
        return cameras.empty() ? nullptr : cameras.front();
    };
    if (auto* registry = scene->FindSystem<RenderRegistry>(); registry && !registry->cameras.empty())
        return pick(registry->cameras);
    // While the scene is still being built no camera has been enabled yet; services made
    // during composition still need the one that will be.
    return pick(scene->FindObjectsOfType<Camera>());
}

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

float Camera::effectiveFieldOfView() const
{
    const float a = aspect();
    // The negated tests also catch NaN, which a screen of zero width and height gives; fieldOfView
    // is then returned uncapped.
    if (!(minHorizontalFieldOfView > 0.0f) || !(a > 0.0f) || !std::isfinite(a)) return fieldOfView;
    const float horizontal = std::min(minHorizontalFieldOfView, 170.0f) * 0.5f * Math::Deg2Rad;
    // With a minimum of 60 and an aspect of 0.5, tan(30°) / 0.5 is about 1.155, so about 98
    // degrees are needed vertically; at aspect 2 only about 32, and a fieldOfView of 60 stands.
    const float needed = 2.0f * std::atan(std::tan(horizontal) / a) * Math::Rad2Deg;
    return std::min(std::max(fieldOfView, needed), 170.0f);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const
{
    const float ndcX = 2.0f * screen.x / static_cast<float>(Screen::width()) - 1.0f;
    const float ndcY = 2.0f * screen.y / static_cast<float>(Screen::height()) - 1.0f;
    const float halfHeight = orthographic ? orthographicSize : std::tan(effectiveFieldOfView() * 0.5f * Math::Deg2Rad) * screen.z;
    const Vector3 local(ndcX * halfHeight * aspect(), ndcY * halfHeight, screen.z);
    return transform().position() + transform().rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const
{
    const Vector3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    const float depth = local.z;
    float halfHeight = orthographic ? orthographicSize : std::tan(effectiveFieldOfView() * 0.5f * Math::Deg2Rad) * depth;
    // At depth 0 a perspective half height is 0, and the divisions below would fail. Behind the
    // camera it stays negative, which mirrors x and y; the returned negative z tells such points
    // apart.
    if (std::abs(halfHeight) < 1e-12f) halfHeight = 1e-12f;
    const float ndcX = local.x / (halfHeight * aspect());
    const float ndcY = local.y / halfHeight;
    return {(ndcX + 1.0f) * 0.5f * static_cast<float>(Screen::width()),
            (ndcY + 1.0f) * 0.5f * static_cast<float>(Screen::height()), depth};
}

Matrix4 Camera::viewMatrix() const
{
    // Rigid inverse of the camera pose; scale of the camera object does not zoom.
    const Matrix4 pose = Math::TRS(transform().position(), transform().rotation(), Vector3(1, 1, 1));
    return glm::inverse(pose);
}

Matrix4 Camera::projectionMatrix() const
{
    if (orthographic) {
        const float h = orthographicSize, w = orthographicSize * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(effectiveFieldOfView() * Math::Deg2Rad, aspect(), nearClipPlane, farClipPlane);
}

// The list holds plain pointers, so OnDisable must take this one out before the camera is
// destroyed.
void Camera::OnEnable() { RegistryList::Add(scene().System<RenderRegistry>().cameras, this); }
void Camera::OnDisable() { RegistryList::Remove(scene().System<RenderRegistry>().cameras, this); }

}  // namespace bc
