#include "run/levels/TutorialLevel.h"

#include "messaging/GameSignals.h"
#include "engine/core/Log.h"
#include "engine/di/SignalBus.h"
#include "services/PlayerPrefsService.h"

namespace bc {

void TutorialLevel::Start()
{
    if (!PlayerPrefsService::GetBoolValue(PlayerPrefsService::IsFirstTimeLaunch)) return;
    SplineTrack* spline = Spline();
    if (!spline || spline->triggerGroupCount() == 0 || spline->triggerGroup(0).triggerCount() == 0) {
        Log::Warn("Tutorial level '{}' has no tutorial trigger on its track", gameObject().name());
        return;
    }
    // The trigger lives on this level's own track, so it cannot outlive the handler's receiver;
    // the delegate still checks this component's liveness before every call.
    spline->triggerGroup(0).trigger(0).onCross.Subscribe(
        Event<>::Handler::Method(this, &TutorialLevel::OnTriggerPassed));
}

void TutorialLevel::OnTriggerPassed()
{
    SignalBus* signalBus = GetSignalBus();
    if (!signalBus) {
        Log::Warn("Tutorial level '{}' was never constructed; its trigger stops nothing", gameObject().name());
        return;
    }
    GameSignals::TutorialTimeStopEvent stop;
    stop.IsEnable = true;
    signalBus->Fire(stop);
}

}  // namespace bc
