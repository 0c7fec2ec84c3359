#include "run/levels/PlayerFollowerObject.h"

#include <glm/gtc/quaternion.hpp>

namespace bc {

void PlayerFollowerObject::FixedUpdate()
{
    Transform* target = _followTransform.Get();
    if (!target) return;  // the vehicle is gone: stay where it was last seen
    transform().SetPosition(target->position());

    TrackProjector* projector = _projector.Get();
    if (!projector) return;
    const Vector3 forward = projector->result().forward;
    const Vector3 up(0.0f, 1.0f, 0.0f);
    // A track running straight up (or a zero tangent) gives no heading with world up; keep the
    // last one rather than turning to garbage.
    if (glm::length(glm::cross(forward, up)) < 1e-5f) return;
    transform().SetRotation(glm::quatLookAtLH(glm::normalize(forward), up));
}

}  // namespace bc
