#pragma once
// Hold to drive, release to brake: one command to the wheels per physics step, from the moment
// the vehicle is ready until the run is over. On the very first launch it brakes until the
// title screen starts the game.
#include <vector>

#include "engine/core/Connection.h"
#include "engine/di/Lifecycle.h"
#include "engine/math/Math.h"
#include "vehicle/IPlayerCarMover.h"

namespace bc {

class IPressInputHandler;
class IWheelsController;
class SignalBus;

class PlayerCarMover final : public IPlayerCarMover, public IFixedTickable {
public:
    PlayerCarMover(IPressInputHandler& inputHandler, IWheelsController& wheelsController, SignalBus& signalBus);
    PlayerCarMover(const PlayerCarMover&) = delete;
    PlayerCarMover& operator=(const PlayerCarMover&) = delete;

    void FixedTick() override;

    bool IsGoing() const { return _isGoing; }
    bool IsActive() const { return _isActive; }
    bool IsWaiting() const { return _isWaiting; }

private:
    void OnVehicleReady();
    void OnGameOver();
    void OnGameStart();
    void InputHandlerOnPressDown(Vector2 position);
    void InputHandlerOnPressUp(Vector2 position);

    IWheelsController& _wheelsController;
    IPressInputHandler& _inputHandler;  // a service created before this one, so it outlives it
    SignalBus& _signalBus;
    bool _isGoing = false;
    bool _isActive = false;
    bool _isWaiting = false;
    std::vector<Connection> _connections;  // the bus and the press input; end with this mover
};

}  // namespace bc
