/*
 * Supplies the coin's collect signal; PickupController's trigger handler calls it at most once per
 * coin.
 */
#include "run/pickups/CoinController.h"

#include "messaging/GameSignals.h"
#include "engine/di/SignalBus.h"

namespace bc {

void CoinController::FireCollectSignal(SignalBus& signalBus) { signalBus.Fire<GameSignals::CoinCollectEvent>(); }

}  // namespace bc
