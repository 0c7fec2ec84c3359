#pragma once
// Reports every frame how far along the level's track the vehicle is (0 at the start, 1 at the
// end), reusing one signal instance.
#include "composition/messaging/GameSignals.h"
#include "engine/di/Lifecycle.h"

namespace bc {

class SignalBus;
class TrackProjector;

class PlayerProgressController final : public ITickable {
public:
    PlayerProgressController(SignalBus& signalBus, TrackProjector& splineProjector);
    void Tick() override;

private:
    SignalBus& _signalBus;
    TrackProjector& _splineProjector;
    GameSignals::PlayerProgressEvent _progressEvent;
};

}  // namespace bc
