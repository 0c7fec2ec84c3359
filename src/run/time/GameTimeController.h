#pragma once
// The run's time effects: a slow-motion start when the vehicle is ready (a process on the task
// processor, measured in real time) and the tutorial's time stop. The time scale is global to
// the engine, so whatever this leaves set outlives the scene until someone sets it again.
#include <memory>
#include <vector>

#include "messaging/GameSignals.h"
#include "engine/core/Connection.h"
#include "run/time/IGameTimeController.h"

namespace bc {

class AsyncTaskProcessor;
class SignalBus;

class GameTimeController final : public IGameTimeController {
public:
    class Settings {
    public:
        Settings() = default;
        Settings(float slowEffect, float slowTime) : _slowEffect(slowEffect), _slowTime(slowTime) {}
        float SlowEffect() const { return _slowEffect; }  // the time scale while slowed
        float SlowTime() const { return _slowTime; }      // unscaled seconds

    private:
        float _slowEffect = 0.3f;
        float _slowTime = 1.0f;
    };

    // The processor comes by its class: the container binds it under its own class too.
    GameTimeController(AsyncTaskProcessor& taskProcessor, const Settings& settings, SignalBus& signalBus);
    // A scene left in the middle of the slow start or of a tutorial stop would hand its time
    // scale to the next scene's garage; the scale goes back to 1 with this controller.
    ~GameTimeController() override;
    GameTimeController(const GameTimeController&) = delete;
    GameTimeController& operator=(const GameTimeController&) = delete;

private:
    void OnVehicleReady();
    void OnTutorialTimeStop(GameSignals::TutorialTimeStopEvent& evt);

    AsyncTaskProcessor& _taskProcessor;
    const Settings& _settings;
    SignalBus& _signalBus;
    // Shared with the running slow-start process, which clears it when it has set 1.
    std::shared_ptr<bool> _slowRunning = std::make_shared<bool>(false);
    bool _timeStopped = false;  // a tutorial stop is in effect
    std::vector<Connection> _connections;  // last, so they end first
};

}  // namespace bc
