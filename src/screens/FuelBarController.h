#pragma once
// The energy bar of the run display: its fill shows the energy left, and a warning graphic
// flashes (its alpha fades in and out) from the first time the energy drops below the
// threshold until a refill lifts it above again. A value exactly at the threshold changes
// nothing. A flash time of 0 or less (or not a number) cannot fade in any time: the warning
// then shows steadily instead of flashing.
#include "engine/core/Connection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace bc {

class FuelUpdateEvent;

class FuelBarController final : public Component {
public:
    struct Widgets {
        Image* fill = nullptr;
        Image* lowFuelWarning = nullptr;
        float warningThreshold = 0.3f;  // energy fraction
        float flashFrequency = 0.5f;    // seconds per half of one flash
    };
    void SetWidgets(const Widgets& widgets);  // scene builder side
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void OnFuelUpdate(FuelUpdateEvent& evt);
    bool WasWarningIssued() const { return _wasWarningIssued; }

private:
    Coroutine FuelWarningCor(float flashFrequency);
    void StartFlash();

    Ref<Image> _fill;
    float _warningThreshold = 0.3f;
    Ref<Image> _lowFuelWarning;
    float _flashFrequency = 0.5f;
    bool _wasWarningIssued = false;
    SequenceHandle _flashCor;
    Connection _fuelUpdateSubscription;
};

}  // namespace bc
