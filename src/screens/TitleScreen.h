#pragma once
// Shown on the first launch once the starter vehicle is ready; its start button lets the
// vehicle go (GameStartEvent) and hides the screen. A run that ends while it is still up (win
// or loss) hides it too, so it never covers the win or lose screen.
#include "engine/core/Connection.h"
#include "engine/di/IInjectable.h"
#include "engine/ui/Button.h"
#include "garage/UIScreen.h"

namespace bc {

class SignalBus;

class TitleScreen final : public UIScreen, public IInjectable {
public:
    void SetStartButton(Button* button) { _startButton = button; }
    void Construct(DiContainer& container) override;
    void Construct(SignalBus& signalBus);
    void Awake() override;
    void OnDestroy() override;

    void OnVehicleReady();
    void OnGameOver();
    void OnStartButtonClick();

private:
    Ref<Button> _startButton;
    SignalBus* _signalBus = nullptr;
    Connection _vehicleReadyConnection;
    Connection _gameOverConnection;  // made on the first launch only, when the vehicle is ready
    Connection _startClickConnection;
};

}  // namespace bc
