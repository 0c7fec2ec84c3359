/*
 * Supplies the canister's collect signal, which PickupController's trigger handler fires before
 * hiding the pickup.
 */
#include "run/pickups/CanisterController.h"

#include "messaging/GameSignals.h"
#include "engine/di/SignalBus.h"

namespace bc {

void CanisterController::FireCollectSignal(SignalBus& signalBus)
{
    signalBus.Fire<GameSignals::CanisterCollectEvent>();
}

}  // namespace bc
