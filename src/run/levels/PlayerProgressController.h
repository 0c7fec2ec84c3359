#pragma once
// Reports every frame how far along the level's track the vehicle is (0 at the start, 1 at the
// end), reusing one signal instance.
#include "messaging/GameSignals.h"
#include "engine/core/Ref.h"
#include "engine/di/Lifecycle.h"
#include "engine/splines/TrackProjector.h"

namespace bc {

class SignalBus;
class TrackProjector;

class PlayerProgressController final : public ITickable {
public:
    PlayerProgressController(SignalBus& signalBus, TrackProjector& splineProjector);
    void Tick() override;

private:
    SignalBus& _signalBus;
    Ref<TrackProjector> _splineProjector;
    GameSignals::PlayerProgressEvent _progressEvent;
};

}  // namespace bc
