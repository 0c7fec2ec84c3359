#include "screens/LoseScreen.h"

#include "messaging/EventManager.h"
#include "engine/core/Time.h"
#include "run/scenes/SceneLoader.h"

namespace bc {

void LoseScreen::Awake()
{
    _gameOverSubscription = EventManager::Connect<GameOverEvent>(this, &LoseScreen::OnGameOver);
    if (Button* button = _restartButton.Get())
        _restartClickConnection = button->onClick.Connect(Event<>::Handler::Method(this, &LoseScreen::OnRestartButtonClick));
}

void LoseScreen::OnDestroy()
{
    _gameOverSubscription.Reset();
    _restartClickConnection.Reset();
}

void LoseScreen::OnGameOver(GameOverEvent& evt)
{
    // The first game over of either kind decides; a later one (a part lost after the finish,
    // or the second broadcast of a destroyed cargo part) changes nothing.
    if (!_locked && !evt.IsWin) StartCoroutine(DelayedShow(1.0f));
    _locked = true;
}

void LoseScreen::OnRestartButtonClick() { SceneLoader::ReloadLevel(); }

Coroutine LoseScreen::DelayedShow(float delay)
{
    // Scaled time on purpose: a stopped or slowed game keeps the wreck in view for longer.
    float t = 0.0f;
    while (t < delay) {
        co_await NextFrame{};
        t += Time::deltaTime();
    }
    Show();
}

}  // namespace bc
