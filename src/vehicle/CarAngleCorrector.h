#pragma once
// Pitches the vehicle towards the slope of the track every physics step: a torque about the
// world's right axis in proportion to the angle between the body's nose and the track's
// direction at the closest point (gain 1). The scene decides whether the vehicle carries one.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace bc {

class Rigidbody;
class TrackProjector;

class CarAngleCorrector final : public Component {
public:
    // Scene builder side.
    void SetParts(Rigidbody* mainRB, TrackProjector* splineProjector);

    void FixedUpdate() override;

private:
    Ref<Rigidbody> _mainRB;
    Ref<TrackProjector> _splineProjector;
};

}  // namespace bc
