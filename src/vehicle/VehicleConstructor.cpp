#include "vehicle/VehicleConstructor.h"

#include <algorithm>

#include "messaging/EventManager.h"
#include "messaging/GameEvents.h"
#include "messaging/GameEventsHandler.h"
#include "messaging/GameSignals.h"
#include "vehicle/VehicleWrapper.h"
#include "engine/core/Log.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "grid/GridPart.h"
#include "grid/IGridInfoHandler.h"
#include "grid/IGridPartSpawner.h"
#include "grid/MainGridPart.h"
#include "services/PlayerPrefsService.h"
#include "vehicle/ICenterOfMassFixer.h"
#include "vehicle/IWheelsController.h"
#include "parts/MainPart.h"
#include "parts/PartInfo.h"
#include "parts/WheelPart.h"

namespace bc {

namespace {
using PartHandler = GridPart::PartHandler;

PartType TypeOf(const GridPart& part)
{
    const CarPart* carPart = part.CarPartOrNull();
    // A part without a definition cannot be told apart; it counts as a plain block.
    return carPart && carPart->HasInfo() ? carPart->Info().Type() : PartType::Block;
}

float EnergyOf(const GridPart& part) { return part.GetCarPart().Info().Energy(); }

// The live parts of a list, copied: what runs for a part (new bodies, re-parenting, handlers)
// must not be able to pull the list from under the loop.
std::vector<GridPart*> LiveParts(const std::vector<Ref<GridPart>>& parts)
{
    std::vector<GridPart*> live;
    live.reserve(parts.size());
    for (const Ref<GridPart>& ref : parts)
        if (GridPart* part = ref.Get()) live.push_back(part);
    return live;
}
}  // namespace

VehicleConstructor::VehicleConstructor(ICenterOfMassFixer& vehicleCOMFixer, IWheelsController& vehicleWheelsController,
                                       IGridInfoHandler& gridInfoHandler, IGridPartSpawner& gridPartSpawner,
                                       VehicleWrapper& vehicleWrapper, SignalBus& signalBus)
    : _spawnedParts(&gridPartSpawner.SpawnedParts()),
      _vehicleCOMFixer(vehicleCOMFixer),
      _vehicleWheelsController(vehicleWheelsController),
      _gridInfoHandler(gridInfoHandler),
      _gridPartSpawner(gridPartSpawner),
      _vehicleWrapper(&vehicleWrapper),
      _signalBus(signalBus)
{
}

void VehicleConstructor::Initialize()
{
    if (!PlayerPrefsService::GetBoolValue(PlayerPrefsService::IsFirstTimeLaunch)) return;
    if (!PlayerPrefsService::GetBoolValue(PlayerPrefsService::PartsSaved)) {
        _gridPartSpawner.ConstructFirstVehicle();
    } else if (!LayoutMakesVehicle()) {
        // The first run has no garage to mend the layout in: a broken one would leave the
        // player with nothing to drive and no way on.
        Log::Warn("the stored vehicle layout cannot make a vehicle (no main part, or no cargo connected to it); "
                  "the starter vehicle is built instead");
        _gridPartSpawner.ConstructFirstVehicle();
    }
    // The starter vehicle needs no cargo check: the layout is the game's own.
    VehicleAssemble();
}

bool VehicleConstructor::LayoutMakesVehicle() const
{
    // What VehicleAssemble needs: a main part with cargo among the parts connected to it.
    MainGridPart* mainPart = _gridPartSpawner.MainPart();
    if (!mainPart) return false;
    std::vector<const GridPart*> reached{mainPart};
    for (std::size_t i = 0; i < reached.size(); ++i) {
        if (TypeOf(*reached[i]) == PartType::Cargo) return true;
        for (const GridPart* next : _gridInfoHandler.GetAllConnectedTo(*reached[i]))
            if (next && std::find(reached.begin(), reached.end(), next) == reached.end()) reached.push_back(next);
    }
    return false;
}

void VehicleConstructor::AssembleVehicle()
{
    // Two start requests in one frame (or a late one during the run) must not assemble twice.
    if (_assembled) return;
    _signalBus.Fire<GameSignals::CargoObjectiveCheckEvent>();
}

void VehicleConstructor::ObjectiveCheckResponce(bool responce)
{
    if (responce)
        VehicleAssemble();
    else
        _signalBus.Fire<CargoNotAttachedEvent>();
}

void VehicleConstructor::Assemble(GridPart& callingPart)
{
    const std::vector<GridPart*> connected = _gridInfoHandler.GetAllConnectedTo(callingPart);
    callingPart.SetIsConnectedToMain(true);
    callingPart.AssembleChangeMaterial(true);
    for (GridPart* part : connected)
        if (part && !part->IsConnectedToMain()) Assemble(*part);
}

void VehicleConstructor::MakeDebris(GridPart& part)
{
    part.transform().SetParent(nullptr, true);
    GameObject& carObject = part.GetCarPart().gameObject();
    Rigidbody& body = carObject.GetComponent<Rigidbody>() ? *carObject.GetComponent<Rigidbody>()
                                                          : carObject.AddComponent<Rigidbody>();
    body.SetMass(DebrisMass);
    // A piece that has come to rest only lies about; asleep it costs the step nothing.
    body.SetCanSleep(true);
}

void VehicleConstructor::VehicleAssemble()
{
    if (_assembled) return;
    MainGridPart* mainPart = _gridPartSpawner.MainPart();
    if (!mainPart) {
        Log::Info("No main part");
        return;
    }
    VehicleWrapper* vehicle = _vehicleWrapper.Get();
    if (!vehicle) {
        Log::Error("no vehicle root to assemble into");
        return;
    }
    Assemble(*mainPart);

    const std::vector<GridPart*> parts = LiveParts(SpawnedParts());
    const bool hasCargo = std::any_of(parts.begin(), parts.end(), [](const GridPart* part) {
        return part->IsConnectedToMain() && TypeOf(*part) == PartType::Cargo;
    });
    if (!hasCargo) {
        for (GridPart* part : parts) part->SetIsConnectedToMain(false);
        _signalBus.Fire<CargoNotAttachedEvent>();
        return;
    }

    vehicle->gameObject().SetActive(true);
    Transform& root = vehicle->transform();
    _connectedParts.clear();
    for (GridPart* part : parts) {
        if (!part->IsConnectedToMain()) {
            MakeDebris(*part);
            continue;
        }
        part->transform().SetParent(&root, true);
        Subscribe(*part);
        CarPart& carPart = part->GetCarPart();
        _vehicleCOMFixer.AddPart(carPart);
        switch (RequireValid(TypeOf(*part))) {
        case PartType::Wheel:
            if (auto* wheel = dynamic_cast<WheelPart*>(&carPart)) {
                _vehicleWheelsController.AddWheel(*wheel);
                wheel->Activate();
            } else {
                Log::Warn("wheel part {} has no wheel component; it will not drive", part->Id());
            }
            break;
        case PartType::Cabin: {
            auto* main = dynamic_cast<MainPart*>(&carPart);
            _vehicleWheelsController.AddEffectController(main ? main->CorrectionEffects() : nullptr);
            _vehicleWheelsController.AddEnergy(EnergyOf(*part));
            break;
        }
        case PartType::Energy:
            _vehicleWheelsController.AddEnergy(EnergyOf(*part));
            break;
        case PartType::Block:
        case PartType::Cargo:
            break;
        }
        _connectedParts.emplace_back(part);
    }
    _vehicleCOMFixer.SetNewCenterOfMass();
    for (GridPart* part : LiveParts(_connectedParts)) part->SetIsConnectedToMain(false);
    _assembled = true;
    _signalBus.Fire<VehicleReadyEvent>();
    // The ready vehicle is a save point. Its listeners only write their keys (the layout, the
    // inventory, the upgrades beside the balance they cost); this one save after all of them
    // stores them together, so no crash can keep one without the others.
    if (!PlayerPrefs::Save()) Log::Error("saving the garage as the vehicle got ready failed; the changes stay pending");
}

void VehicleConstructor::ConnectedPartOnPartDestroyedEvent(GridPart& part)
{
    _gridInfoHandler.ExtractPart(part);
    const PartType type = TypeOf(part);
    if (type == PartType::Cargo || type == PartType::Cabin) {
        BroadcastRunLost();
        FireRunLost();
    }
    Unsubscribe(part);
    ReassembleVehicle();
}

void VehicleConstructor::ReassembleVehicle()
{
    // Only an assembled vehicle can be rebuilt; before that the garage's list must stay shared.
    if (!_assembled) return;
    _ownSpawnedParts = _connectedParts;
    _spawnedParts = &_ownSpawnedParts;
    _connectedParts.clear();
    _vehicleCOMFixer.Reset();
    _vehicleWheelsController.ResetEnergy();

    if (MainGridPart* mainPart = _gridPartSpawner.MainPart()) Assemble(*mainPart);

    for (GridPart* part : LiveParts(SpawnedParts())) {
        const PartType type = TypeOf(*part);
        if (part->IsConnectedToMain()) {
            _vehicleCOMFixer.AddPart(part->GetCarPart());
            if (RequireValid(type) == PartType::Cabin || type == PartType::Energy)
                _vehicleWheelsController.AddEnergy(EnergyOf(*part));
            _connectedParts.emplace_back(part);
            continue;
        }
        MakeDebris(*part);
        // A part that fell off is no longer the vehicle's: its later destruction (hitting the
        // ground as debris) must not rebuild the vehicle, refill its tank or end the run again.
        Unsubscribe(*part);
        if (type == PartType::Cargo) {
            BroadcastRunLost();
            // The signal's listeners (driving, run money, the run report) must learn that the run
            // is lost too, or they carry on as if it continued.
            FireRunLost();
        }
    }
    _vehicleCOMFixer.SetNewCenterOfMass();
    for (GridPart* part : LiveParts(_connectedParts)) part->SetIsConnectedToMain(false);
}

void VehicleConstructor::Subscribe(GridPart& part)
{
    _subscribed.emplace_back(
        &part, part.PartDestroyedEvent().Connect(PartHandler::Method(this, &VehicleConstructor::ConnectedPartOnPartDestroyedEvent)));
}

void VehicleConstructor::Unsubscribe(GridPart& part)
{
    // The latest subscription of the part, as an unsubscription by handler would take.
    const Ref<GridPart> ref(&part);
    auto it = std::find_if(_subscribed.rbegin(), _subscribed.rend(), [&](const auto& e) { return e.first == ref; });
    if (it != _subscribed.rend()) _subscribed.erase(std::next(it).base());  // ends its connection
}

void VehicleConstructor::BroadcastRunLost()
{
    GameOverEvent& gameOver = GameEventsHandler::GameOverEvent();
    gameOver.IsWin = false;
    EventManager::Broadcast(gameOver);
}

void VehicleConstructor::FireRunLost()
{
    if (_runLostFired) return;
    _runLostFired = true;
    _signalBus.Fire<GameOverEvent>();
}

}  // namespace bc
