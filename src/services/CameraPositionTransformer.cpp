/*
 * Converts between screen pixels and world points through the main camera, passing the depth
 * measured once in the constructor as the z of the screen point.
 */
#include "services/CameraPositionTransformer.h"

#include <cmath>

#include "services/GridVisual.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace bc {

CameraPositionTransformer::CameraPositionTransformer(const GridVisual& gridVisual)
{
    Transform* cameraAnchor = gridVisual.CameraTransform();
    Transform* grid = gridVisual.GridTransform();
    // The absolute value keeps the depth positive whichever side of the grid the camera stands on:
    // x of -12 and 3 give 15. With an anchor missing, the depth stays 0.
    if (cameraAnchor && grid) _zOffset = std::abs(cameraAnchor->position().x - grid->position().x);
    else Log::Error("CameraPositionTransformer: the grid view lacks its camera or grid anchor");
    _camera = Camera::main();
    if (!_camera) Log::Error("CameraPositionTransformer: the scene has no main camera");
}

Vector3 CameraPositionTransformer::GetWorldFromScreen(Vector2 screenPos) const
{
    Camera* camera = _camera.Get();
    return camera ? camera->ScreenToWorldPoint({screenPos.x, screenPos.y, _zOffset}) : Vector3(0, 0, 0);
}

Vector2 CameraPositionTransformer::GetScreenFormWorld(Vector3 worldPos) const
{
    Camera* camera = _camera.Get();
    if (!camera) return {0, 0};
    const Vector3 screen = camera->WorldToScreenPoint(worldPos);
    return {screen.x, screen.y};
}

}  // namespace bc
