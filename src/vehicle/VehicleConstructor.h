#pragma once
// Turns the parts on the grid into the vehicle of a run and rebuilds it whenever a part is
// destroyed. The parts connected to the main part through the grid go under the vehicle root
// and are registered with the wheels and the balance; loose parts fall off as debris with
// bodies of their own. Losing a cargo part or the main part ends the run as lost.
//
// On the very first launch it builds the starter layout and assembles it at once.
#include <utility>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/Ref.h"
#include "engine/di/Lifecycle.h"
#include "vehicle/IVehicleConstructor.h"

namespace bc {

class GridPart;
class ICenterOfMassFixer;
class IGridInfoHandler;
class IGridPartSpawner;
class IWheelsController;
class SignalBus;
class VehicleWrapper;

class VehicleConstructor final : public IVehicleConstructor, public IInitializable {
public:
    // Mass of a part that falls off.
    static constexpr float DebrisMass = 100.0f;

    VehicleConstructor(ICenterOfMassFixer& vehicleCOMFixer, IWheelsController& vehicleWheelsController,
                       IGridInfoHandler& gridInfoHandler, IGridPartSpawner& gridPartSpawner,
                       VehicleWrapper& vehicleWrapper, SignalBus& signalBus);
    VehicleConstructor(const VehicleConstructor&) = delete;
    VehicleConstructor& operator=(const VehicleConstructor&) = delete;

    void Initialize() override;
    // Asks the garage whether all cargo is placed; it answers through ObjectiveCheckResponce.
    // Ignored once the vehicle is assembled.
    void AssembleVehicle() override;
    void ReassembleVehicle() override;
    void ObjectiveCheckResponce(bool responce) override;

    bool IsAssembled() const { return _assembled; }
    // The parts that form the vehicle now, in assembly order (dead handles skipped by readers).
    const std::vector<Ref<GridPart>>& ConnectedParts() const { return _connectedParts; }

private:
    void VehicleAssemble();
    // The parts on the grid would assemble: a main part with cargo connected to it.
    bool LayoutMakesVehicle() const;
    // Depth-first marking from `callingPart` over the grid's connections.
    void Assemble(GridPart& callingPart);
    void MakeDebris(GridPart& part);
    void ConnectedPartOnPartDestroyedEvent(GridPart& part);
    void Subscribe(GridPart& part);
    void Unsubscribe(GridPart& part);
    void BroadcastRunLost();
    void FireRunLost();
    // The parts the next assembly or reassembly considers: the spawner's own list until the
    // first reassembly, then a private copy of the previous connected parts.
    std::vector<Ref<GridPart>>& SpawnedParts() { return *_spawnedParts; }

    std::vector<Ref<GridPart>>* _spawnedParts;
    std::vector<Ref<GridPart>> _ownSpawnedParts;
    std::vector<Ref<GridPart>> _connectedParts;
    ICenterOfMassFixer& _vehicleCOMFixer;
    IWheelsController& _vehicleWheelsController;
    IGridInfoHandler& _gridInfoHandler;
    IGridPartSpawner& _gridPartSpawner;
    Ref<VehicleWrapper> _vehicleWrapper;
    SignalBus& _signalBus;
    // Parts whose destruction this listens to; the connections end with this, so a part never
    // calls back into a constructor that is gone.
    std::vector<std::pair<Ref<GridPart>, Connection>> _subscribed;
    bool _assembled = false;
    // The lost run reaches the signal bus once per scene, whichever part ends it.
    bool _runLostFired = false;
};

}  // namespace bc
