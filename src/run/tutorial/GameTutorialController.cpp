/*
 * Runs two prompts off input and one signal. Start shows the first and arms a flag that the next
 * press clears; a time-stop signal shows the second and connects a release handler, which hides it
 * and fires the same signal with IsEnable false. Construct must come first, as it makes the
 * subscriptions.
 */
#include "run/tutorial/GameTutorialController.h"

#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "services/IPressInputHandler.h"

namespace bc {

namespace {

IPressInputHandler::Handler PressHandler(GameTutorialController* self, void (GameTutorialController::*method)(Vector2))
{
    return IPressInputHandler::Handler::Method(self, method);
}

}  // namespace

void GameTutorialController::Construct(DiContainer& container)
{
    Construct(container.Resolve<SignalBus>(), container.Resolve<IPressInputHandler>());
}

void GameTutorialController::Construct(SignalBus& signalBus, IPressInputHandler& inputHandler)
{
    _signalBus = &signalBus;
    _inputHandler = &inputHandler;
    _timeStopConnection =
        _signalBus->Subscribe<GameSignals::TutorialTimeStopEvent>(this, &GameTutorialController::OnTutorialTimeStop);
    _pressConnection = _inputHandler->ConnectPress(PressHandler(this, &GameTutorialController::InputHandlerOnPress));
}

void GameTutorialController::Start()
{
    if (GameObject* prompt = _pressTutorialText.Get()) prompt->SetActive(true);
    _pressTutorIsActive = true;
}

void GameTutorialController::OnDestroy()
{
    _pressConnection.Reset();
    _pressUpConnection.Reset();
}

void GameTutorialController::InputHandlerOnPress(Vector2)
{
    // A press before Start finds the flag false and changes nothing; after the first that counts,
    // later ones end here.
    if (!_pressTutorIsActive) return;
    _pressTutorIsActive = false;
    if (GameObject* prompt = _pressTutorialText.Get()) prompt->SetActive(false);
}

void GameTutorialController::OnTutorialTimeStop(GameSignals::TutorialTimeStopEvent& evt)
{
    // The resume fired by InputHandlerOnPressUp is the same event this method subscribes to, so
    // false must not show the prompt.
    if (!evt.IsEnable) return;
    if (GameObject* prompt = _releaseTutorialText.Get()) prompt->SetActive(true);
    // A second stop while the prompt shows must not make one release count twice.
    if (_pressUpConnection.connected() || !_inputHandler) return;
    _pressUpConnection = _inputHandler->ConnectPressUp(PressHandler(this, &GameTutorialController::InputHandlerOnPressUp));
}

void GameTutorialController::InputHandlerOnPressUp(Vector2)
{
    if (GameObject* prompt = _releaseTutorialText.Get()) prompt->SetActive(false);
    // Dropped before the resume is fired, so one stop gives one resume and a later stop can
    // connect again.
    _pressUpConnection.Reset();
    GameSignals::TutorialTimeStopEvent resume;
    resume.IsEnable = false;
    if (_signalBus) _signalBus->Fire(resume);
}

}  // namespace bc
