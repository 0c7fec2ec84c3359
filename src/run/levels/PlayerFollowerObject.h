#pragma once
// Follows the vehicle along the track: every physics step it moves to the followed transform
// and faces the track's direction at the vehicle's closest point. The run camera hangs below it.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/splines/TrackProjector.h"

namespace bc {

class PlayerFollowerObject final : public Component {
public:
    void SetTargets(Transform* followTransform, TrackProjector* projector)
    {
        _followTransform = followTransform;
        _projector = projector;
    }
    float rotateSpeed() const { return _rotateSpeed; }

    void FixedUpdate() override;

private:
    Ref<Transform> _followTransform;
    Ref<TrackProjector> _projector;
    float _rotateSpeed = 100.0f;  // kept for tuning; the movement does not use it
};

}  // namespace bc
