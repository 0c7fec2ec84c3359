/*
 * Turns three game signals into reports to two services: the analytics SDK directly, the
 * publisher's through TarvixIntegration. Construct makes the subscriptions and keeps their
 * connections in members. The ready signal starts a coroutine that adds to _playTimer frame by
 * frame; game over and restart both end in ReportFinish, which reads that total.
 */
#include "sdk/GameManager.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "messaging/GameEvents.h"
#include "messaging/GameSignals.h"
#include "partners/PartnerSdks.h"
#include "sdk/TarvixIntegration.h"
#include "services/PlayerPrefsService.h"

namespace bc {
namespace {

std::string LevelNumber() { return std::to_string(PlayerPrefsService::GetIntValue(PlayerPrefsService::Level)); }

}  // namespace

void GameManager::Construct(DiContainer& container) { Construct(container.Resolve<SignalBus>()); }

void GameManager::Construct(SignalBus& signalBus)
{
    _gameOverConnection = signalBus.Subscribe<GameOverEvent>(this, &GameManager::OnGameOver);
    _vehicleReadyConnection = signalBus.Subscribe<VehicleReadyEvent>(this, &GameManager::OnGameStart);
    _restartConnection = signalBus.Subscribe<GameSignals::GameRestartEvent>(this, &GameManager::OnGameRestart);
}

void GameManager::Awake() { PartnerSdks::Get().analyticsSdk.Initialize(); }

int GameManager::RoundedPlayTime(float seconds)
{
    // nearbyint rounds in the current mode, which is to nearest with ties to even unless
    // someone changed it; std::round would send 2.5 to 3.
    return static_cast<int>(std::nearbyint(seconds));
}

void GameManager::OnGameStart()
{
    // The two services get the number under differently cased prefixes: level 7 is "Level_7" for
    // analytics and "level_7" for TarvixIntegration.
    const std::string level = LevelNumber();
    PartnerSdks::Get().analyticsSdk.NewProgressionEvent(ProgressionStatus::Start, "Level_" + level);
    // One timer per run: a second ready signal must not count the time twice.
    _timer.Stop();
    _timer = StartCoroutine(CountPlayTime());
    TarvixIntegration::RaiseLevelStartEvent("level_" + level, true, "", "");
}

Coroutine GameManager::CountPlayTime()
{
    // The loop has no exit of its own; stopping _timer is what ends it.
    while (true) {
        _playTimer += Time::deltaTime();
        co_await NextFrame{};
    }
}

void GameManager::OnGameOver(GameOverEvent& evt) { ReportFinish(evt.IsWin, false); }

// A restart goes in as not won, so analytics receives Fail, while the flag lets the level report
// say manual_restart.
void GameManager::OnGameRestart() { ReportFinish(false, true); }

void GameManager::ReportFinish(bool isWin, bool manualRestart)
{
    const std::string level = LevelNumber();
    const ProgressionStatus status = isWin ? ProgressionStatus::Complete : ProgressionStatus::Fail;
    // A play time of 42.5 seconds is sent as "PlayTime_42", one of 43.5 as "PlayTime_44".
    PartnerSdks::Get().analyticsSdk.NewProgressionEvent(status, "Level_" + level,
                                                        "PlayTime_" + std::to_string(RoundedPlayTime(_playTimer)));
    // The restart flag is tested first, so it outranks isWin.
    const LevelFinishedResult result =
        manualRestart ? LevelFinishedResult::manual_restart : (isWin ? LevelFinishedResult::win : LevelFinishedResult::lose);
    TarvixIntegration::RaiseLevelFinishedEvent("level_" + level, result, "", "", "");
}

}  // namespace bc
