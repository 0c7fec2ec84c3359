#pragma once
// One shared instance of every global-bus event, for publishers to fill in and broadcast. The
// instances are made together the first time any of them is asked for, in the order of
// GameEvents.h, and live until the process ends (never destroyed, so listeners that run at exit
// still read valid objects). Main thread only.
#include "messaging/GameEvents.h"

namespace bc {

class GameEventsHandler {
public:
    GameEventsHandler() = delete;

    static bc::GameStartEvent& GameStartEvent();
    static bc::GameOverEvent& GameOverEvent();
    static bc::MoneyCollectEvent& MoneyCollectEvent();
    static bc::PlayerFinishReachedEvent& PlayerFinishReachedEvent();
    static bc::PlayerScoreChangeEvent& PlayerScoreChangeEvent();
    static bc::PlayerMoneyUpdateEvent& PlayerMoneyUpdateEvent();
    static bc::AmbianceInfoEvent& AmbianceInfoEvent();
    static bc::DebugCallEvent& DebugCallEvent();
    static bc::PlayerObstacleHitEvent& PlayerObstacleHitEvent();
    static bc::UpgradeButtonPressEvent& UpgradeButtonPressEvent();
    static bc::FuelUpdateEvent& FuelUpdateEvent();
    static bc::FinisherEndEvent& FinisherEndEvent();
    static bc::VehicleReadyEvent& VehicleReadyEvent();
    static bc::FinisherPlayerInPosition& FinisherPlayerInPosition();
    static bc::PlayerProgressEvent& PlayerProgressEvent();
    static bc::PlayerDNACollectEvent& PlayerDNACollectEvent();
    static bc::ShowcaseSwitchEvent& ShowcaseSwitchEvent();
    static bc::SpeedUpdateEvent& SpeedUpdateEvent();
    static bc::GridPartSpawnEvent& GridPartSpawnEvent();
    static bc::ShowcaseSkinShowEvent& ShowcaseSkinShowEvent();
    static bc::CargoNotAttachedEvent& CargoNotAttachedEvent();
    static bc::PlayerStuckEvent& PlayerStuckEvent();
};

}  // namespace bc
