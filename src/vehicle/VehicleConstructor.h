#pragma once
// Turns the parts on the grid into the vehicle of a run. On the very first launch it builds the
// starter layout at once. (The physical assembly arrives with the physics layer; until then
// the starter layout stays on the grid for the player to see.)
#include "engine/di/Lifecycle.h"
#include "vehicle/IVehicleConstructor.h"

namespace bc {

class IGridInfoHandler;
class IGridPartSpawner;
class SignalBus;

class VehicleConstructor final : public IVehicleConstructor, public IInitializable {
public:
    VehicleConstructor(IGridInfoHandler& gridInfoHandler, IGridPartSpawner& gridPartSpawner, SignalBus& signalBus);

    void Initialize() override;
    void AssembleVehicle() override;
    void ReassembleVehicle() override;
    void ObjectiveCheckResponce(bool responce) override;

private:
    IGridInfoHandler& _gridInfoHandler;
    IGridPartSpawner& _gridPartSpawner;
    SignalBus& _signalBus;
};

}  // namespace bc
