#include "run/levels/PlayerProgressController.h"

#include "engine/di/SignalBus.h"
#include "engine/splines/TrackProjector.h"
#include "vehicle/VehicleWrapper.h"

namespace bc {

PlayerProgressController::PlayerProgressController(VehicleWrapper& vehicleWrapper, SignalBus& signalBus)
    : _signalBus(signalBus), _splineProjector(vehicleWrapper.SplineProjector())
{
}

void PlayerProgressController::Tick()
{
    // The projector sits on the vehicle root; should it go before the scene, the bar keeps
    // its last value instead of reading a dead component.
    const TrackProjector* projector = _splineProjector.Get();
    if (!projector) return;
    _progressEvent.Progress = static_cast<float>(projector->percent());
    _signalBus.Fire(_progressEvent);
}

}  // namespace bc
