/*
 * Reads the body's forward and the track's direction anew in each physics step, and skips the step
 * while either reference is empty.
 */
#include "vehicle/CarAngleCorrector.h"

#include "engine/physics/Rigidbody.h"
#include "engine/splines/TrackProjector.h"
#include "vehicle/VehicleMath.h"

namespace bc {

void CarAngleCorrector::SetParts(Rigidbody* mainRB, TrackProjector* splineProjector)
{
    _mainRB = mainRB;
    _splineProjector = splineProjector;
}

void CarAngleCorrector::FixedUpdate()
{
    Rigidbody* body = _mainRB.Get();
    TrackProjector* projector = _splineProjector.Get();
    if (!body || !projector) return;
    const Vector3 right(1, 0, 0);
    // The sign of the angle picks which way the torque turns; aligned directions give none.
    const float angle = VehicleMath::SignedAngle(body->transform().forward(), projector->result().forward, right);
    body->AddTorque(right * angle);
}

}  // namespace bc
