#pragma once
// Shown one second (of scaled time) after the first game over, when it is a loss; its button
// retries the level. The first game over of either kind locks it.
#include "engine/core/Connection.h"
#include "messaging/GameEvents.h"
#include "engine/ui/Button.h"
#include "garage/UIScreen.h"

namespace bc {

class LoseScreen final : public UIScreen {
public:
    void SetRestartButton(Button* button) { _restartButton = button; }
    void Awake() override;
    void OnDestroy() override;

    void OnGameOver(GameOverEvent& evt);
    void OnRestartButtonClick();
    bool Locked() const { return _locked; }

private:
    Coroutine DelayedShow(float delay);

    Ref<Button> _restartButton;
    bool _locked = false;
    Connection _gameOverSubscription;
    Connection _restartClickConnection;
};

}  // namespace bc
