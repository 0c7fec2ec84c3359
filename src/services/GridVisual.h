#pragma once
// The garage's anchors, placed by the scene: where a part taken from the menu appears, the
// camera anchor (its distance to the grid sets the depth of screen-to-world mapping), and the
// grid transform, parent of every cell visual and part object in the garage.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace bc {

class GridVisual final : public Component {
public:
    Transform* SpawnPoint() const { return _spawnPoint.Get(); }
    Transform* CameraTransform() const { return _cameraTransform.Get(); }
    Transform* GridTransform() const { return _gridTransform.Get(); }

    // Scene builder side.
    void SetAnchors(Transform* spawnPoint, Transform* cameraTransform, Transform* gridTransform)
    {
        _spawnPoint = spawnPoint;
        _cameraTransform = cameraTransform;
        _gridTransform = gridTransform;
    }

private:
    Ref<Transform> _spawnPoint;
    Ref<Transform> _cameraTransform;
    Ref<Transform> _gridTransform;
};

}  // namespace bc
