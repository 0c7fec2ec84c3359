#pragma once
// Signal-only messages of the scene's signal bus, grouped under one name. Each is a plain
// record whose fields start at their defaults, so firing without an instance delivers zeros.
// The last four are never declared on the bus, so they can be neither fired nor received.
#include <string>

namespace bc {

struct GameSignals {
    struct CanisterCollectEvent {};
    struct VehicleCorrectingAngle {};
    struct CoinCollectEvent {};
    struct PlayerProgressEvent {
        float Progress = 0.0f;  // 0 to 1 along the track
    };
    struct PartDeletedEvent {
        std::string Id;  // the deleted part's definition id
    };
    struct CargoObjectiveCheckEvent {};
    struct TutorialTimeStopEvent {
        bool IsEnable = false;
    };
    struct EnergyRanOutEvent {
        bool IsRanOut = false;
    };
    struct VehicleDamagedEvent {};
    struct GameRestartEvent {};
    // The top-level GameOverEvent travels on the bus instead.
    struct GameOverEvent {
        bool IsWin = false;
    };
    struct TouchPressedDownSignal {};
    struct TouchPressedSignal {};
    struct TouchPressedUpSignal {};
};

}  // namespace bc
