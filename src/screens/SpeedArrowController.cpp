/*
 * Turns each speed event into a needle angle, from the subscription in Awake until OnDestroy drops
 * it.
 */
#include "screens/SpeedArrowController.h"

#include "messaging/EventManager.h"
#include "messaging/GameEvents.h"

namespace bc {

void SpeedArrowController::Awake()
{
    _speedUpdateSubscription = EventManager::Connect<SpeedUpdateEvent>(this, &SpeedArrowController::OnSpeedUpdate);
}

void SpeedArrowController::OnDestroy() { _speedUpdateSubscription.Reset(); }

void SpeedArrowController::OnSpeedUpdate(SpeedUpdateEvent& evt)
{
    Transform* arrow = _arrowTransform.Get();
    if (!arrow) return;
    Vector3 angles = arrow->eulerAngles();
    const float angle = Math::Lerp(_borderValues.x, _borderValues.y, evt.Value);
    // From 180 up a full turn is taken off: 270 becomes -90, the same direction, while 90 stays.
    angles.z = angle < 180.0f ? angle : angle - 360.0f;
    arrow->SetEulerAngles(angles);
}

}  // namespace bc
