/*
 * Turns the needle whenever a fuel event arrives, from subscription in Awake until OnDestroy drops
 * it.
 */
#include "screens/FuelArrowController.h"

#include "messaging/EventManager.h"
#include "messaging/GameEvents.h"

namespace bc {

void FuelArrowController::Awake()
{
    _fuelUpdateSubscription = EventManager::Connect<FuelUpdateEvent>(this, &FuelArrowController::OnFuelUpdate);
}

void FuelArrowController::OnDestroy() { _fuelUpdateSubscription.Reset(); }

void FuelArrowController::OnFuelUpdate(FuelUpdateEvent& evt)
{
    Transform* arrow = _arrowTransform.Get();
    if (!arrow) return;
    Vector3 angles = arrow->eulerAngles();
    // With borders 160 and 20, a value of 0.25 gives 125 degrees.
    angles.z = Math::Lerp(_borderValues.x, _borderValues.y, evt.Value);
    arrow->SetEulerAngles(angles);
}

}  // namespace bc
