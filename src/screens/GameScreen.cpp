#include "screens/GameScreen.h"

#include <algorithm>

#include "messaging/EventManager.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "run/scenes/SceneLoader.h"
#include "services/PlayerPrefsService.h"

namespace bc {

namespace {

// A uniformly distributed point of the unit disc (rejection keeps it uniform and cheap).
Vector2 RandomInsideUnitCircle()
{
    while (true) {
        const Vector2 p{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

// Counts a shake run for as long as its frame lives, also when the sequence is ended early
// with its owner; the screen is reached through a handle because it may be gone by then.
class ShakeRunScope {
public:
    ShakeRunScope(GameScreen* screen, int& runs) : _screen(screen), _runs(&runs) { ++*_runs; }
    ~ShakeRunScope()
    {
        if (_screen) --*_runs;
    }
    ShakeRunScope(const ShakeRunScope&) = delete;
    ShakeRunScope& operator=(const ShakeRunScope&) = delete;

private:
    Ref<GameScreen> _screen;
    int* _runs;
};

}  // namespace

void GameScreen::SetWidgets(const Widgets& widgets)
{
    _resetButton = widgets.resetButton;
    _helperButton = widgets.helperButton;
    _noEnergyTextObject = widgets.noEnergyTextObject;
    _speedometerTransform = widgets.speedometerTransform;
    _shakeForce = widgets.shakeForce;
    _shakeTime = widgets.shakeTime;
}

void GameScreen::Construct(DiContainer& container) { Construct(container.Resolve<SignalBus>()); }

void GameScreen::Construct(SignalBus& signalBus)
{
    _signalBus = &signalBus;
    _signalConnections.push_back(_signalBus->Subscribe<VehicleReadyEvent>(this, &GameScreen::OnVehicleReady));
    _signalConnections.push_back(_signalBus->Subscribe<GameStartEvent>(this, &GameScreen::OnGameStart));
    _signalConnections.push_back(
        _signalBus->Subscribe<GameSignals::EnergyRanOutEvent>(this, &GameScreen::OnEnergyRanOut));
    _signalConnections.push_back(
        _signalBus->Subscribe<GameSignals::VehicleDamagedEvent>(this, &GameScreen::OnVehicleDamaged));
}

void GameScreen::Awake()
{
    _playerStuckSubscription = EventManager::Connect<PlayerStuckEvent>(this, &GameScreen::OnPlayerStuck);
    _gameOverSubscription = EventManager::Connect<GameOverEvent>(this, &GameScreen::OnGameOver);
    // Help is a second way to restart, so both buttons share one handler.
    const auto reset = Event<>::Handler::Method(this, &GameScreen::OnResetButtonClick);
    for (Button* button : {_resetButton.Get(), _helperButton.Get()})
        if (button) _resetClickConnections.push_back(button->onClick.Connect(reset));
}

void GameScreen::OnDestroy()
{
    _playerStuckSubscription.Reset();
    _gameOverSubscription.Reset();
    _resetClickConnections.clear();
}

void GameScreen::OnVehicleReady(VehicleReadyEvent&)
{
    // On the first launch the title screen comes first; its start button shows this one.
    if (!PlayerPrefsService::GetBoolValue(PlayerPrefsService::IsFirstTimeLaunch)) Show();
}

void GameScreen::OnGameStart(GameStartEvent&) { Show(); }

void GameScreen::OnEnergyRanOut(GameSignals::EnergyRanOutEvent& evt)
{
    if (GameObject* notice = _noEnergyTextObject.Get()) notice->SetActive(evt.IsRanOut);
}

void GameScreen::OnVehicleDamaged() { StartCoroutine(ShakeSpeedometerCor(_shakeTime, 0.1f)); }

void GameScreen::OnPlayerStuck(PlayerStuckEvent& evt)
{
    if (Button* help = _helperButton.Get()) help->gameObject().SetActive(evt.IsStuck);
}

void GameScreen::OnGameOver(GameOverEvent&) { Hide(); }

void GameScreen::OnResetButtonClick()
{
    // The restart is reported before the reload is asked for, so its listeners still see
    // the run that is being abandoned.
    if (_signalBus) _signalBus->Fire<GameSignals::GameRestartEvent>();
    SceneLoader::ReloadLevel();
}

Coroutine GameScreen::ShakeSpeedometerCor(float shakeTime, float returnTime)
{
    Ref<UIElement> speedometer = _speedometerTransform;
    if (!speedometer) co_return;
    if (_shakeRuns == 0) _shakeRestPos = speedometer->rectTransform.anchoredPosition;
    const ShakeRunScope scope(this, _shakeRuns);
    const Vector2 startPos = _shakeRestPos;

    float t = 0.0f;
    if (shakeTime > 0.0f) {
        // Each step moves on from where the last one left the widget: a wander, not a jitter.
        do {
            speedometer->rectTransform.anchoredPosition += RandomInsideUnitCircle() * _shakeForce;
            co_await NextFrame{};
            if (!speedometer) co_return;
            t += Time::deltaTime();
        } while (t < shakeTime);
    }

    const Vector2 currentPos = speedometer->rectTransform.anchoredPosition;
    t = 0.0f;
    if (returnTime > 0.0f) {
        do {
            const float k = std::clamp(t / returnTime, 0.0f, 1.0f);
            speedometer->rectTransform.anchoredPosition = currentPos + (startPos - currentPos) * k;
            co_await NextFrame{};
            if (!speedometer) co_return;
            t += Time::deltaTime();
        } while (t < returnTime);
    }
    speedometer->rectTransform.anchoredPosition = startPos;
}

}  // namespace bc
