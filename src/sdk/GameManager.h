#pragma once
// Reports each run of the game scene to the analytics SDK (progression events) and to the
// publisher SDK's level reports, and measures the run's play time in scaled seconds (so it
// stands still while time is stopped). It decides nothing about the run: it listens to the
// signals that frame one. Level N is the store's "Level" at the moment of each report.
#include <string>

#include "engine/core/Connection.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SequenceHandle.h"
#include "engine/di/IInjectable.h"

namespace bc {

class GameOverEvent;
class SignalBus;

class GameManager final : public Component, public IInjectable {
public:
    void Construct(DiContainer& container) override;
    void Construct(SignalBus& signalBus);

    void Awake() override;

    void OnGameStart();
    void OnGameOver(GameOverEvent& evt);
    void OnGameRestart();

    float PlayTimer() const { return _playTimer; }
    // The play time as reported: to the nearest second, halves to the even neighbour.
    static int RoundedPlayTime(float seconds);

private:
    void ReportFinish(bool isWin, bool manualRestart);
    Coroutine CountPlayTime();

    float _playTimer = 0;
    SequenceHandle _timer;
    Connection _gameOverConnection;
    Connection _vehicleReadyConnection;
    Connection _restartConnection;
};

}  // namespace bc
