#pragma once
// The in-run tutorial's two prompts: "press" from the start until the second frame of the
// first hold, and "release" while the tutorial trigger has stopped time; the release that
// hides it lets time run again.
#include "messaging/GameSignals.h"
#include "engine/core/Connection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/math/Math.h"

namespace bc {

class IPressInputHandler;
class SignalBus;

class GameTutorialController final : public Component, public IInjectable {
public:
    void SetPrompts(GameObject* pressTutorialText, GameObject* releaseTutorialText)
    {
        _pressTutorialText = pressTutorialText;
        _releaseTutorialText = releaseTutorialText;
    }
    void Construct(DiContainer& container) override;
    void Construct(SignalBus& signalBus, IPressInputHandler& inputHandler);
    void Start() override;
    void OnDestroy() override;

private:
    void InputHandlerOnPress(Vector2 position);
    void InputHandlerOnPressUp(Vector2 position);
    void OnTutorialTimeStop(GameSignals::TutorialTimeStopEvent& evt);

    Ref<GameObject> _pressTutorialText;
    Ref<GameObject> _releaseTutorialText;
    SignalBus* _signalBus = nullptr;
    IPressInputHandler* _inputHandler = nullptr;
    bool _pressTutorIsActive = false;
    Connection _timeStopConnection;
    Connection _pressConnection;
    Connection _pressUpConnection;  // only while the release prompt shows
};

}  // namespace bc
