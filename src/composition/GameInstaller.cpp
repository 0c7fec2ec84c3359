#include "composition/GameInstaller.h"

#include "composition/messaging/GameEvents.h"
#include "composition/messaging/GameSignals.h"
#include "composition/views/GridVisual.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/di/SignalBusInstaller.h"
#include "services/AsyncTaskProcessor.h"
#include "services/CameraPositionTransformer.h"
#include "services/PressInputHandler.h"
#include "services/UniqueIDProvider.h"

namespace bc {

void GameInstaller::InstallBindings(DiContainer& container)
{
    SignalBusInstaller bus;
    bus.InstallBindings(container);
    container.BindInstance<GridVisual>(&_gridVisual);
    BindInterfaces(container);
    DeclareSignals(container);
}

void GameInstaller::BindInterfaces(DiContainer& c)
{
    // Services not built yet take their place in this table as they land, in the design's order:
    // PlayerCarMover, GridConstructor, CenterOfMassFixer, WheelsController (after 1),
    // VehicleConstructor (after 6), GridPartSpawner, GridInfoHandler, GridPartMover (after 8),
    // GameTimeController, LevelSpawner, PlayerProgressController (after 12).
    c.BindSingle<PressInputHandler, IPressInputHandler, ITickable, PressInputHandler>(
        Creation::Eager, [](DiContainer& d) { return std::make_unique<PressInputHandler>(d.Resolve<SignalBus>()); });
    c.BindSingle<CameraPositionTransformer, ICameraTransformer>(
        Creation::Lazy, [](DiContainer& d) { return std::make_unique<CameraPositionTransformer>(d.Resolve<GridVisual>()); });
    c.BindSingle<UniqueIDProvider, IUniqueIDProvider>(Creation::Lazy,
                                                      [](DiContainer&) { return std::make_unique<UniqueIDProvider>(); });
    c.BindSingle<AsyncTaskProcessor, IAsyncTaskProcessor, ITickable, AsyncTaskProcessor>(
        Creation::Lazy, [](DiContainer&) { return std::make_unique<AsyncTaskProcessor>(); });
}

void GameInstaller::DeclareSignals(DiContainer& c)
{
    SignalBus& bus = c.Resolve<SignalBus>();
    bus.DeclareSignal<VehicleReadyEvent>();
    bus.DeclareSignal<CargoNotAttachedEvent>();
    bus.DeclareSignal<GameOverEvent>();
    bus.DeclareSignal<GameStartEvent>();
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
