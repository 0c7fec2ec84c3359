#pragma once
// Swaps the garage camera for the run camera when the vehicle is ready.
#include "engine/core/Connection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"

namespace bc {

class SignalBus;

class CameraSwitcher final : public Component, public IInjectable {
public:
    void SetCameras(GameObject* constructCamera, GameObject* gameCamera)
    {
        _constructCamera = constructCamera;
        _gameCamera = gameCamera;
    }
    void Construct(DiContainer& container) override;
    void Construct(SignalBus& signalBus);

private:
    void OnVehicleReady();

    SignalBus* _signalBus = nullptr;
    Ref<GameObject> _constructCamera;
    Ref<GameObject> _gameCamera;
    Connection _vehicleReadyConnection;
};

}  // namespace bc
