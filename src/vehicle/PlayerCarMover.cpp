/*
 * Signals and press events only set flags; FixedTick reads them and sends the wheels one command
 * per physics step. Presses are tracked even while the mover is inactive, so a hold begun before
 * the vehicle is ready drives from the first active step.
 */
#include "vehicle/PlayerCarMover.h"

#include "messaging/GameEvents.h"
#include "engine/di/SignalBus.h"
#include "services/IPressInputHandler.h"
#include "services/PlayerPrefsService.h"
#include "vehicle/IWheelsController.h"

namespace bc {

using PressHandler = IPressInputHandler::Handler;

PlayerCarMover::PlayerCarMover(IPressInputHandler& inputHandler, IWheelsController& wheelsController,
                               SignalBus& signalBus)
    : _wheelsController(wheelsController), _inputHandler(inputHandler), _signalBus(signalBus)
{
    if (PlayerPrefsService::GetBoolValue(PlayerPrefsService::IsFirstTimeLaunch)) {
        _isWaiting = true;
        _connections.push_back(_signalBus.Subscribe<GameStartEvent>(this, &PlayerCarMover::OnGameStart));
    }
    _connections.push_back(_signalBus.Subscribe<VehicleReadyEvent>(this, &PlayerCarMover::OnVehicleReady));
    _connections.push_back(_signalBus.Subscribe<GameOverEvent>(this, &PlayerCarMover::OnGameOver));
    _connections.push_back(
        _inputHandler.ConnectPressDown(PressHandler::Method(this, &PlayerCarMover::InputHandlerOnPressDown)));
    _connections.push_back(_inputHandler.ConnectPressUp(PressHandler::Method(this, &PlayerCarMover::InputHandlerOnPressUp)));
}

void PlayerCarMover::OnVehicleReady()
{
    _isActive = true;
    // Go on an empty tank only brakes and reports nothing, so a vehicle that starts without fuel
    // is reported here.
    _wheelsController.EnergyCheck();
}

void PlayerCarMover::OnGameOver()
{
    _isActive = false;
    // FixedTick sends nothing once the mover is inactive, so this last brake command is given
    // directly.
    _wheelsController.Brake();
}

void PlayerCarMover::OnGameStart() { _isWaiting = false; }

void PlayerCarMover::InputHandlerOnPressDown(Vector2 /*position*/)
{
    _isGoing = true;
    // Go sets motor torque only; brake torque left by an earlier Brake would keep holding the
    // wheels.
    if (_isActive) _wheelsController.ResetBrakes();
}

void PlayerCarMover::InputHandlerOnPressUp(Vector2 /*position*/) { _isGoing = false; }

void PlayerCarMover::FixedTick()
{
    if (!_isActive) return;
    if (_isWaiting || !_isGoing)
        _wheelsController.Brake();
    else
        _wheelsController.Go();
}

}  // namespace bc
