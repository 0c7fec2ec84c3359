#pragma once
// Reports every frame how far along the level's track the vehicle is (0 at the start, 1 at the
// end), reusing one signal instance.
#include "messaging/GameSignals.h"
#include "engine/core/Ref.h"
#include "engine/di/Lifecycle.h"
#include "engine/splines/TrackProjector.h"
#include "run/levels/IPlayerProgressController.h"

namespace bc {

class SignalBus;
class TrackProjector;
class VehicleWrapper;

class PlayerProgressController final : public IPlayerProgressController, public ITickable {
public:
    // Reads the vehicle root's track projector.
    PlayerProgressController(VehicleWrapper& vehicleWrapper, SignalBus& signalBus);
    void Tick() override;

private:
    SignalBus& _signalBus;
    Ref<TrackProjector> _splineProjector;
    GameSignals::PlayerProgressEvent _progressEvent;
};

}  // namespace bc
