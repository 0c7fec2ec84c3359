#pragma once
// What a coin and a fuel canister have in common: placed on the level's track by a positioner
// (at a fraction of its length up to 1, at a distance in world units above 1, lifted by a
// height), collected once by the first collider that enters its trigger, which fires the
// pickup's signal, hides the pickup, leaves a collect effect at the scene root and buzzes.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/platform/Haptics.h"
#include "engine/splines/SplinePositioner.h"

namespace bc {

class ObjectTemplate;
class SignalBus;
class SplineTrack;

class PickupController : public Component {
public:
    void Construct(SignalBus& signalBus, SplineTrack& spline, float position, float height);

    // Template side. The effect template outlives the pickup (content).
    void SetParts(SplinePositioner* positioner, const ObjectTemplate* effectPrefab)
    {
        _splinePositioner = positioner;
        _effectPrefab = effectPrefab;
    }
    SplinePositioner* Positioner() const { return _splinePositioner.Get(); }

    void OnTriggerEnter(Collider& other) override;

protected:
    virtual void FireCollectSignal(SignalBus& signalBus) = 0;
    virtual HapticStrength Strength() const = 0;

private:
    SignalBus* _signalBus = nullptr;
    Ref<SplinePositioner> _splinePositioner;
    const ObjectTemplate* _effectPrefab = nullptr;
    bool _collected = false;  // the first entering collider takes it; later ones find nothing
};

}  // namespace bc
