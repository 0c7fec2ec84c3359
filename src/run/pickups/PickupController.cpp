#include "run/pickups/PickupController.h"

#include "engine/core/Log.h"
#include "engine/scene/ObjectTemplate.h"

namespace bc {

void PickupController::Construct(SignalBus& signalBus, SplineTrack& spline, float position, float height)
{
    _signalBus = &signalBus;
    SplinePositioner* positioner = _splinePositioner.Get();
    if (!positioner) {
        Log::Error("Pickup '{}' has no track positioner; it stays where its template put it", gameObject().name());
        return;
    }
    positioner->SetTrack(&spline);
    // Up to 1 a placement is a fraction of the track; beyond it, world units along it.
    if (position <= 1.0f)
        positioner->SetPercent(position);
    else
        positioner->SetDistance(position);
    positioner->SetMotionOffset(Vector2(0.0f, height));
}

void PickupController::OnTriggerEnter(Collider&)
{
    // Two colliders of one vehicle can enter in the same step, and the step's reports are
    // dispatched after it, so deactivation alone would not keep the second from collecting.
    if (_collected) return;
    _collected = true;

    if (_signalBus)
        FireCollectSignal(*_signalBus);
    else
        Log::Warn("Pickup '{}' collected before it was constructed; no signal fired", gameObject().name());

    gameObject().SetActive(false);

    if (_effectPrefab) {
        const Vector3 position = transform().position();
        const Quaternion rotation = transform().rotation();
        GameObject& effect = Instantiate(*_effectPrefab, scene());
        effect.transform().SetPositionAndRotation(position, rotation);
    }
    Haptics::Play(Strength());
}

}  // namespace bc
