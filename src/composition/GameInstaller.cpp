/*
 * Fills the scene's container in three steps: the signal bus, the two scene components, then a
 * table of services and a list of signals. Each service row pairs the types it is resolved by with
 * a factory that fetches the constructor arguments from the same container, so the dependency
 * graph is spelled out in the factories' Resolve calls. Most services share the one SignalBus, and
 * several share the VehicleWrapper or GridVisual passed in. The Settings records that factories
 * resolve are not bound here, so they must be in the container before those factories run.
 */
#include "composition/GameInstaller.h"

#include "messaging/GameEvents.h"
#include "messaging/GameSignals.h"
#include "services/GridVisual.h"
#include "vehicle/VehicleWrapper.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/di/SignalBusInstaller.h"
#include "grid/GridConstructor.h"
#include "grid/GridInfoHandler.h"
#include "grid/GridPartMover.h"
#include "grid/GridPartSpawner.h"
#include "run/levels/LevelSpawner.h"
#include "run/levels/PlayerProgressController.h"
#include "run/time/GameTimeController.h"
#include "services/AsyncTaskProcessor.h"
#include "services/CameraPositionTransformer.h"
#include "services/PressInputHandler.h"
#include "services/UniqueIDProvider.h"
#include "vehicle/CenterOfMassFixer.h"
#include "vehicle/PlayerCarMover.h"
#include "vehicle/VehicleConstructor.h"
#include "vehicle/WheelsController.h"

namespace bc {

// The bus goes in first because DeclareSignals resolves it from the container straight away.
void GameInstaller::InstallBindings(DiContainer& container)
{
    SignalBusInstaller bus;
    bus.InstallBindings(container);
    // Both components are held by reference and bound by address, so the scene must keep them
    // alive as long as any service that received them.
    container.BindInstance<GridVisual>(&_gridVisual);
    container.BindInstance<VehicleWrapper>(&_vehicleWrapper);
    BindInterfaces(container);
    DeclareSignals(container);
}

// In each row the first type is the class to build and the rest are the types it is bound to. The
// factories must form no cycle: GridPartSpawner needs IGridPartMover, which needs
// IGridInfoHandler, which needs IGridConstructor, so a GridInfoHandler that asked for the spawner
// would close a loop.
void GameInstaller::BindInterfaces(DiContainer& c)
{
    // In the design's order; services of later subsystems take their row here as they land.
    c.BindSingle<PressInputHandler, IPressInputHandler, ITickable, PressInputHandler>(
        Creation::Eager, [](DiContainer& d) { return std::make_unique<PressInputHandler>(d.Resolve<SignalBus>()); });
    // IWheelsController is bound further down, so this factory can't run until the whole table is
    // in place. Row order alone does not satisfy dependencies.
    c.BindSingle<PlayerCarMover, IPlayerCarMover, IFixedTickable, PlayerCarMover>(Creation::Eager, [](DiContainer& d) {
        return std::make_unique<PlayerCarMover>(d.Resolve<IPressInputHandler>(), d.Resolve<IWheelsController>(),
                                                d.Resolve<SignalBus>());
    });
    c.BindSingle<GridConstructor, IGridConstructor>(Creation::Eager, [](DiContainer& d) {
        return std::make_unique<GridConstructor>(d.Resolve<GridConstructor::Settings>(), d.Resolve<GridVisual>(),
                                                 d.Resolve<SignalBus>());
    });
    c.BindSingle<CenterOfMassFixer, ICenterOfMassFixer>(Creation::Eager, [](DiContainer& d) {
        return std::make_unique<CenterOfMassFixer>(d.Resolve<CenterOfMassFixer::Settings>(), d.Resolve<VehicleWrapper>());
    });
    // PlayerCarMover and VehicleConstructor both resolve this one instance, so they work with the
    // same wheel state.
    c.BindSingle<WheelsController, IWheelsController, ITickable, WheelsController>(Creation::Eager, [](DiContainer& d) {
        return std::make_unique<WheelsController>(d.Resolve<VehicleWrapper>(), d.Resolve<WheelsController::Settings>(),
                                                  d.Resolve<SignalBus>());
    });
    c.BindSingle<CameraPositionTransformer, ICameraTransformer>(
        Creation::Lazy, [](DiContainer& d) { return std::make_unique<CameraPositionTransformer>(d.Resolve<GridVisual>()); });
    // Draws on the center of mass, wheels, grid info and part spawner services, so building it
    // builds those four first if they don't exist yet.
    c.BindSingle<VehicleConstructor, IVehicleConstructor, IInitializable, VehicleConstructor>(
        Creation::Eager, [](DiContainer& d) {
            return std::make_unique<VehicleConstructor>(d.Resolve<ICenterOfMassFixer>(), d.Resolve<IWheelsController>(),
                                                        d.Resolve<IGridInfoHandler>(), d.Resolve<IGridPartSpawner>(),
                                                        d.Resolve<VehicleWrapper>(), d.Resolve<SignalBus>());
        });
    c.BindSingle<UniqueIDProvider, IUniqueIDProvider>(Creation::Lazy,
                                                      [](DiContainer&) { return std::make_unique<UniqueIDProvider>(); });
    // Eager, and its arguments include the Lazy UniqueIDProvider, GridPartMover and
    // GridInfoHandler, so those are created along with it at the latest.
    c.BindSingle<GridPartSpawner, IGridPartSpawner>(Creation::Eager, [](DiContainer& d) {
        return std::make_unique<GridPartSpawner>(d.Resolve<IPressInputHandler>(), d.Resolve<IUniqueIDProvider>(),
                                                 d.Resolve<IGridPartMover>(), d.Resolve<GridPartSpawner::Settings>(),
                                                 d.Resolve<GridVisual>(), d.Resolve<IGridInfoHandler>(),
                                                 d.Resolve<SignalBus>());
    });
    c.BindSingle<GridInfoHandler, IGridInfoHandler>(
        Creation::Lazy, [](DiContainer& d) { return std::make_unique<GridInfoHandler>(d.Resolve<IGridConstructor>()); });
    c.BindSingle<GridPartMover, IGridPartMover>(Creation::Lazy, [](DiContainer& d) {
        return std::make_unique<GridPartMover>(d.Resolve<ICameraTransformer>(), d.Resolve<IPressInputHandler>(),
                                               d.Resolve<IGridInfoHandler>(), d.Resolve<GridPartMover::Settings>());
    });
    // The class itself is in the bound list because GameTimeController resolves
    // AsyncTaskProcessor, not the interface. Dropping it would leave that factory without its
    // argument.
    c.BindSingle<AsyncTaskProcessor, IAsyncTaskProcessor, ITickable, AsyncTaskProcessor>(
        Creation::Lazy, [](DiContainer&) { return std::make_unique<AsyncTaskProcessor>(); });
    c.BindSingle<GameTimeController, IGameTimeController>(Creation::Eager, [](DiContainer& d) {
        return std::make_unique<GameTimeController>(d.Resolve<AsyncTaskProcessor>(), d.Resolve<GameTimeController::Settings>(),
                                                    d.Resolve<SignalBus>());
    });
    c.BindSingle<LevelSpawner, ILevelSpawner>(Creation::Eager, [](DiContainer& d) {
        return std::make_unique<LevelSpawner>(d.Resolve<SignalBus>(), d.Resolve<VehicleWrapper>(),
                                              d.Resolve<LevelSpawner::Settings>());
    });
    c.BindSingle<PlayerProgressController, IPlayerProgressController, ITickable, PlayerProgressController>(
        Creation::Eager, [](DiContainer& d) {
            return std::make_unique<PlayerProgressController>(d.Resolve<VehicleWrapper>(), d.Resolve<SignalBus>());
        });
}

// A new signal type that services exchange needs its own line here.
void GameInstaller::DeclareSignals(DiContainer& c)
{
    SignalBus& bus = c.Resolve<SignalBus>();
    bus.DeclareSignal<VehicleReadyEvent>();
    bus.DeclareSignal<CargoNotAttachedEvent>();
    bus.DeclareSignal<GameOverEvent>();
    bus.DeclareSignal<GameStartEvent>();
    // The one declaration that changes the default, through OptionalSubscriber; the others keep
    // what DeclareSignal sets.
    bus.DeclareSignal<MoneyCollectEvent>().OptionalSubscriber();
    bus.DeclareSignal<GameSignals::CanisterCollectEvent>();
    bus.DeclareSignal<GameSignals::VehicleCorrectingAngle>();
    bus.DeclareSignal<GameSignals::CoinCollectEvent>();
    bus.DeclareSignal<GameSignals::PlayerProgressEvent>();
    bus.DeclareSignal<GameSignals::PartDeletedEvent>();
    bus.DeclareSignal<GameSignals::CargoObjectiveCheckEvent>();
    bus.DeclareSignal<GameSignals::TutorialTimeStopEvent>();
    bus.DeclareSignal<GameSignals::EnergyRanOutEvent>();
    bus.DeclareSignal<GameSignals::VehicleDamagedEvent>();
    bus.DeclareSignal<GameSignals::GameRestartEvent>();
}

}  // namespace bc
