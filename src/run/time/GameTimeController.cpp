#include "run/time/GameTimeController.h"

#include "messaging/GameEvents.h"
#include "engine/core/Time.h"
#include "engine/di/SignalBus.h"
#include "services/AsyncTaskProcessor.h"
#include "services/TaskProcess.h"

namespace bc {

namespace {

// Parameters are copied into the coroutine frame: the process may run after the handler that
// queued it has returned. Measured in unscaled time, since it is the scale it changes.
TaskProcess SlowStart(float scale, float seconds, std::shared_ptr<bool> running)
{
    *running = true;
    Time::SetTimeScale(scale);
    float elapsed = 0.0f;
    while (elapsed < seconds) {
        co_yield std::nullopt;
        elapsed += Time::unscaledDeltaTime();
    }
    Time::SetTimeScale(1.0f);
    *running = false;
}

}  // namespace

GameTimeController::GameTimeController(AsyncTaskProcessor& taskProcessor, const Settings& settings,
                                       SignalBus& signalBus)
    : _taskProcessor(taskProcessor), _settings(settings), _signalBus(signalBus)
{
    _connections.push_back(_signalBus.Subscribe<VehicleReadyEvent>(this, &GameTimeController::OnVehicleReady));
    _connections.push_back(
        _signalBus.Subscribe<GameSignals::TutorialTimeStopEvent>(this, &GameTimeController::OnTutorialTimeStop));
}

GameTimeController::~GameTimeController()
{
    if (*_slowRunning || _timeStopped) Time::SetTimeScale(1.0f);
}

void GameTimeController::OnVehicleReady()
{
    _taskProcessor.Process(
        std::make_unique<TaskProcess>(SlowStart(_settings.SlowEffect(), _settings.SlowTime(), _slowRunning)));
}

void GameTimeController::OnTutorialTimeStop(GameSignals::TutorialTimeStopEvent& evt)
{
    _timeStopped = evt.IsEnable;
    Time::SetTimeScale(evt.IsEnable ? 0.0f : 1.0f);
}

}  // namespace bc
