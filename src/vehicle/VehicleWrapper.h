#pragma once
// The vehicle root, placed by the scene: its single rigid body and the projector that follows
// it along the level's track. The scene keeps the root inactive while the player builds; the
// assembly activates it.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/splines/TrackProjector.h"

namespace bc {

class VehicleWrapper final : public Component {
public:
    Rigidbody* VehicleRigidbody() const { return _vehicleRigidbody.Get(); }
    TrackProjector* SplineProjector() const { return _splineProjector.Get(); }

    // Scene builder side.
    void SetParts(Rigidbody* rigidbody, TrackProjector* projector)
    {
        _vehicleRigidbody = rigidbody;
        _splineProjector = projector;
    }

private:
    Ref<Rigidbody> _vehicleRigidbody;
    Ref<TrackProjector> _splineProjector;
};

}  // namespace bc
