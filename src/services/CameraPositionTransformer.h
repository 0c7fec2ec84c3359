#pragma once
// Screen-to-world mapping at the grid's depth. The depth is the distance along world x between
// the camera anchor and the grid (only their x enters), fixed when the service is made, as is
// the camera: moving the anchor later changes nothing.
#include "engine/core/Ref.h"
#include "services/ICameraTransformer.h"

namespace bc {

class Camera;
class GridVisual;

class CameraPositionTransformer final : public ICameraTransformer {
public:
    explicit CameraPositionTransformer(const GridVisual& gridVisual);

    Vector3 GetWorldFromScreen(Vector2 screenPos) const override;
    Vector2 GetScreenFormWorld(Vector3 worldPos) const override;
    float ZOffset() const { return _zOffset; }

private:
    Ref<Camera> _camera;  // the scene's main camera; with none, points map to the origin
    float _zOffset = 0;
};

}  // namespace bc
