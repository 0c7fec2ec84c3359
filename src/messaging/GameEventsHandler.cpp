/*
 * Builds one long-lived object per bus event and hands out references to it. Every accessor goes
 * through Shared(), so later calls return the same addresses. A publisher writes the fields and
 * passes the reference to EventManager::Broadcast, which hands that same object to the listeners.
 * Nothing here resets the fields between broadcasts, so a value remains until somebody overwrites
 * it.
 */
#include "messaging/GameEventsHandler.h"

namespace bc {
namespace {

// Members are constructed in declaration order, which is the order the instances are made in.
struct SharedEvents {
    // Each member has the same name as its type, so the type is written with bc:: to keep it
    // distinct from the member declared in this scope.
    bc::GameStartEvent GameStartEvent;
    bc::GameOverEvent GameOverEvent;
    bc::MoneyCollectEvent MoneyCollectEvent;
    bc::PlayerFinishReachedEvent PlayerFinishReachedEvent;
    bc::PlayerScoreChangeEvent PlayerScoreChangeEvent;
    bc::PlayerMoneyUpdateEvent PlayerMoneyUpdateEvent;
    bc::AmbianceInfoEvent AmbianceInfoEvent;
    bc::DebugCallEvent DebugCallEvent;
    bc::PlayerObstacleHitEvent PlayerObstacleHitEvent;
    bc::UpgradeButtonPressEvent UpgradeButtonPressEvent;
    bc::FuelUpdateEvent FuelUpdateEvent;
    bc::FinisherEndEvent FinisherEndEvent;
    bc::VehicleReadyEvent VehicleReadyEvent;
    bc::FinisherPlayerInPosition FinisherPlayerInPosition;
    bc::PlayerProgressEvent PlayerProgressEvent;
    bc::PlayerDNACollectEvent PlayerDNACollectEvent;
    bc::ShowcaseSwitchEvent ShowcaseSwitchEvent;
    bc::SpeedUpdateEvent SpeedUpdateEvent;
    bc::GridPartSpawnEvent GridPartSpawnEvent;
    bc::ShowcaseSkinShowEvent ShowcaseSkinShowEvent;
    bc::CargoNotAttachedEvent CargoNotAttachedEvent;
    bc::PlayerStuckEvent PlayerStuckEvent;
};

// Leaked on purpose: publishers and listeners may still use the instances from static
// destructors at exit.
SharedEvents& Shared()
{
    // The initialiser runs once, on the first call. The language guards that construction against
    // concurrent callers, but nothing here guards later writes to the fields.
    static SharedEvents* shared = new SharedEvents();
    return *shared;
}

}  // namespace

bc::GameStartEvent& GameEventsHandler::GameStartEvent() { return Shared().GameStartEvent; }
bc::GameOverEvent& GameEventsHandler::GameOverEvent() { return Shared().GameOverEvent; }
bc::MoneyCollectEvent& GameEventsHandler::MoneyCollectEvent() { return Shared().MoneyCollectEvent; }
bc::PlayerFinishReachedEvent& GameEventsHandler::PlayerFinishReachedEvent() { return Shared().PlayerFinishReachedEvent; }
// All three fields need writing each time: after a broadcast with IsImmediate true, a publisher
// that sets only Value to 5 still sends IsImmediate true.
bc::PlayerScoreChangeEvent& GameEventsHandler::PlayerScoreChangeEvent() { return Shared().PlayerScoreChangeEvent; }
bc::PlayerMoneyUpdateEvent& GameEventsHandler::PlayerMoneyUpdateEvent() { return Shared().PlayerMoneyUpdateEvent; }
bc::AmbianceInfoEvent& GameEventsHandler::AmbianceInfoEvent() { return Shared().AmbianceInfoEvent; }
// An optional map stays present once set, so going back to absent takes a reset() of the field,
// not a clear() of the map.
bc::DebugCallEvent& GameEventsHandler::DebugCallEvent() { return Shared().DebugCallEvent; }
bc::PlayerObstacleHitEvent& GameEventsHandler::PlayerObstacleHitEvent() { return Shared().PlayerObstacleHitEvent; }
bc::UpgradeButtonPressEvent& GameEventsHandler::UpgradeButtonPressEvent() { return Shared().UpgradeButtonPressEvent; }
bc::FuelUpdateEvent& GameEventsHandler::FuelUpdateEvent() { return Shared().FuelUpdateEvent; }
bc::FinisherEndEvent& GameEventsHandler::FinisherEndEvent() { return Shared().FinisherEndEvent; }
bc::VehicleReadyEvent& GameEventsHandler::VehicleReadyEvent() { return Shared().VehicleReadyEvent; }
bc::FinisherPlayerInPosition& GameEventsHandler::FinisherPlayerInPosition() { return Shared().FinisherPlayerInPosition; }
// Unrelated to GameSignals::PlayerProgressEvent, which has a Progress field and does not derive
// from GameEvent, so Broadcast cannot take it.
bc::PlayerProgressEvent& GameEventsHandler::PlayerProgressEvent() { return Shared().PlayerProgressEvent; }
bc::PlayerDNACollectEvent& GameEventsHandler::PlayerDNACollectEvent() { return Shared().PlayerDNACollectEvent; }
bc::ShowcaseSwitchEvent& GameEventsHandler::ShowcaseSwitchEvent() { return Shared().ShowcaseSwitchEvent; }
bc::SpeedUpdateEvent& GameEventsHandler::SpeedUpdateEvent() { return Shared().SpeedUpdateEvent; }
bc::GridPartSpawnEvent& GameEventsHandler::GridPartSpawnEvent() { return Shared().GridPartSpawnEvent; }
bc::ShowcaseSkinShowEvent& GameEventsHandler::ShowcaseSkinShowEvent() { return Shared().ShowcaseSkinShowEvent; }
bc::CargoNotAttachedEvent& GameEventsHandler::CargoNotAttachedEvent() { return Shared().CargoNotAttachedEvent; }
bc::PlayerStuckEvent& GameEventsHandler::PlayerStuckEvent() { return Shared().PlayerStuckEvent; }

}  // namespace bc
