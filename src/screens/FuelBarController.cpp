#include "screens/FuelBarController.h"

#include "messaging/EventManager.h"
#include "messaging/GameEvents.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"

namespace bc {

void FuelBarController::SetWidgets(const Widgets& widgets)
{
    _fill = widgets.fill;
    _lowFuelWarning = widgets.lowFuelWarning;
    _warningThreshold = widgets.warningThreshold;
    _flashFrequency = widgets.flashFrequency;
}

void FuelBarController::Awake()
{
    _fuelUpdateSubscription = EventManager::Connect<FuelUpdateEvent>(this, &FuelBarController::OnFuelUpdate);
}

void FuelBarController::OnEnable()
{
    // A sequence ends when its object goes inactive; a warning still due resumes flashing
    // when the bar is shown again.
    if (_wasWarningIssued && !_flashCor) StartFlash();
}

void FuelBarController::OnDestroy() { _fuelUpdateSubscription.Reset(); }

void FuelBarController::OnFuelUpdate(FuelUpdateEvent& evt)
{
    if (Image* fill = _fill.Get()) fill->SetFillAmount(evt.Value);
    if (!_wasWarningIssued) {
        if (evt.Value < _warningThreshold) {
            _wasWarningIssued = true;
            StartFlash();
        }
        return;
    }
    if (evt.Value > _warningThreshold) {
        _wasWarningIssued = false;
        StopCoroutine(_flashCor);
        if (Image* warning = _lowFuelWarning.Get()) warning->SetAlpha(0.0f);
    }
}

void FuelBarController::StartFlash()
{
    // While hidden the bar only remembers the warning; OnEnable starts the flash.
    if (!isActiveAndEnabled()) return;
    _flashCor = StartCoroutine(FuelWarningCor(_flashFrequency));
}

Coroutine FuelBarController::FuelWarningCor(float flashFrequency)
{
    // Only the alpha is driven, so the warning keeps the colour it was given.
    Ref<Image> warning = _lowFuelWarning;
    if (!warning) co_return;
    if (!(flashFrequency > 0.0f)) {
        // Neither half could take any time, so a fade would go round without ever waiting.
        warning->SetAlpha(1.0f);
        co_return;
    }
    while (true) {
        for (int half = 0; half < 2; ++half) {
            const float from = half == 0 ? 0.0f : 1.0f;  // fade in, then out
            float t = 0.0f;
            while (t < flashFrequency) {
                warning->SetAlpha(Math::Lerp(from, 1.0f - from, t / flashFrequency));
                co_await NextFrame{};
                if (!warning) co_return;
                t += Time::deltaTime();
            }
        }
    }
}

}  // namespace bc
