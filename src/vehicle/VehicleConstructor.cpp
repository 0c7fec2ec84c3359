#include "vehicle/VehicleConstructor.h"

#include "composition/messaging/GameEvents.h"
#include "composition/messaging/GameSignals.h"
#include "engine/core/Log.h"
#include "engine/di/SignalBus.h"
#include "grid/IGridInfoHandler.h"
#include "grid/IGridPartSpawner.h"
#include "services/PlayerPrefsService.h"

namespace bc {

VehicleConstructor::VehicleConstructor(IGridInfoHandler& gridInfoHandler, IGridPartSpawner& gridPartSpawner,
                                       SignalBus& signalBus)
    : _gridInfoHandler(gridInfoHandler), _gridPartSpawner(gridPartSpawner), _signalBus(signalBus)
{
}

void VehicleConstructor::Initialize()
{
    if (!PlayerPrefsService::GetBoolValue(PlayerPrefsService::IsFirstTimeLaunch)) return;
    if (!PlayerPrefsService::GetBoolValue(PlayerPrefsService::PartsSaved)) _gridPartSpawner.ConstructFirstVehicle();
}

void VehicleConstructor::AssembleVehicle() { _signalBus.Fire<GameSignals::CargoObjectiveCheckEvent>(); }

void VehicleConstructor::ReassembleVehicle() {}

void VehicleConstructor::ObjectiveCheckResponce(bool responce)
{
    if (!responce) _signalBus.Fire<CargoNotAttachedEvent>();
}

}  // namespace bc
