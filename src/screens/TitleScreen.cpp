#include "screens/TitleScreen.h"

#include "messaging/GameEvents.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "services/PlayerPrefsService.h"

namespace bc {

void TitleScreen::Construct(DiContainer& container) { Construct(container.Resolve<SignalBus>()); }

void TitleScreen::Construct(SignalBus& signalBus)
{
    _signalBus = &signalBus;
    _vehicleReadyConnection = _signalBus->Subscribe<VehicleReadyEvent>(this, &TitleScreen::OnVehicleReady);
}

void TitleScreen::Awake()
{
    if (Button* button = _startButton.Get())
        _startClickConnection = button->onClick.Connect(Event<>::Handler::Method(this, &TitleScreen::OnStartButtonClick));
}

void TitleScreen::OnDestroy() { _startClickConnection.Reset(); }

void TitleScreen::OnVehicleReady()
{
    // Read now, not at creation: the flag is what the store says when the vehicle is ready.
    if (!PlayerPrefsService::GetBoolValue(PlayerPrefsService::IsFirstTimeLaunch)) return;
    Show();
    // Only a screen that is up can be left standing over the end of the run.
    if (_signalBus) _gameOverConnection = _signalBus->Subscribe<GameOverEvent>(this, &TitleScreen::OnGameOver);
}

void TitleScreen::OnGameOver() { Hide(); }

void TitleScreen::OnStartButtonClick()
{
    if (_signalBus) _signalBus->Fire<GameStartEvent>();
    Hide();
}

}  // namespace bc
