#pragma once
// Composition root of the game scene: installs the signal bus, binds the game services (each a
// single instance behind its interface) and declares the signals they exchange. The two tables
// below are the one place where services and signals are wired; keep them in this order.
#include "engine/di/IInstaller.h"

namespace bc {

class GridVisual;
class VehicleWrapper;

class GameInstaller final : public IInstaller {
public:
    // The scene components that services receive; the scene registers them for injection.
    GameInstaller(GridVisual& gridVisual, VehicleWrapper& vehicleWrapper)
        : _gridVisual(gridVisual), _vehicleWrapper(vehicleWrapper)
    {
    }

    void InstallBindings(DiContainer& container) override;
    void BindInterfaces(DiContainer& container);
    void DeclareSignals(DiContainer& container);

private:
    GridVisual& _gridVisual;
    VehicleWrapper& _vehicleWrapper;
};

}  // namespace bc
