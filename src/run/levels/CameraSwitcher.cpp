/*
 * Waits on the signal bus for the vehicle-ready event, then turns the construct camera's object
 * off and the game camera's on; one that is unset or gone is skipped.
 */
#include "run/levels/CameraSwitcher.h"

#include "messaging/GameEvents.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"

namespace bc {

void CameraSwitcher::Construct(DiContainer& container) { Construct(container.Resolve<SignalBus>()); }

void CameraSwitcher::Construct(SignalBus& signalBus)
{
    _signalBus = &signalBus;
    _vehicleReadyConnection = _signalBus->Subscribe<VehicleReadyEvent>(this, &CameraSwitcher::OnVehicleReady);
}

void CameraSwitcher::OnVehicleReady()
{
    // Off first, so no frame ever renders from two cameras.
    if (GameObject* construct = _constructCamera.Get()) construct->SetActive(false);
    if (GameObject* game = _gameCamera.Get()) game->SetActive(true);
}

}  // namespace bc
