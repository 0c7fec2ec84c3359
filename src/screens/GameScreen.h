#pragma once
// The in-run display: reset and help buttons (help only while the vehicle is stuck), the
// no-energy notice, and the speedometer widget that shakes on damage. Hidden at the game over.
#include <vector>

#include "engine/core/Connection.h"
#include "messaging/GameEvents.h"
#include "messaging/GameSignals.h"
#include "engine/di/IInjectable.h"
#include "engine/math/Math.h"
#include "engine/ui/Button.h"
#include "garage/UIScreen.h"

namespace bc {

class SignalBus;

class GameScreen final : public UIScreen, public IInjectable {
public:
    struct Widgets {
        Button* resetButton = nullptr;
        Button* helperButton = nullptr;
        GameObject* noEnergyTextObject = nullptr;
        UIElement* speedometerTransform = nullptr;
        float shakeForce = 6.0f;  // reference units per random step
        float shakeTime = 0.3f;   // seconds
    };
    void SetWidgets(const Widgets& widgets);  // scene builder side
    void Construct(DiContainer& container) override;
    void Construct(SignalBus& signalBus);
    void Awake() override;
    void OnDestroy() override;

    void OnVehicleReady(VehicleReadyEvent& evt);
    void OnGameStart(GameStartEvent& evt);
    void OnEnergyRanOut(GameSignals::EnergyRanOutEvent& evt);
    void OnVehicleDamaged();
    void OnPlayerStuck(PlayerStuckEvent& evt);
    void OnGameOver(GameOverEvent& evt);
    void OnResetButtonClick();

private:
    Coroutine ShakeSpeedometerCor(float shakeTime, float returnTime);

    Ref<Button> _resetButton;
    Ref<Button> _helperButton;
    Ref<GameObject> _noEnergyTextObject;
    Ref<UIElement> _speedometerTransform;
    float _shakeForce = 6.0f;
    float _shakeTime = 0.3f;
    // Shakes overlap when damage comes quickly. Every run returns to where the widget rested
    // before the first of them began, so overlapping runs never leave it displaced.
    int _shakeRuns = 0;
    Vector2 _shakeRestPos{0.0f};
    SignalBus* _signalBus = nullptr;
    std::vector<Connection> _signalConnections;
    Connection _playerStuckSubscription;
    Connection _gameOverSubscription;
    std::vector<Connection> _resetClickConnections;  // reset and help
};

}  // namespace bc
