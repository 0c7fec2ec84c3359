#pragma once
// The events of the global bus. They are tiny records, so they share this one header, in the
// order GameEventsHandler creates its shared instances. Every field is public and starts at
// zero, false or empty; publishers write the shared instance's fields before each broadcast.
//
// Five of them (VehicleReadyEvent, CargoNotAttachedEvent, GameOverEvent, GameStartEvent,
// MoneyCollectEvent) are also signal types of the scene's signal bus.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "messaging/GameEvent.h"
#include "engine/core/Ref.h"
#include "engine/core/fwd.h"
#include "engine/math/Math.h"

namespace bc {

class PartTemplate;  // grid/PartTemplate.h; see GridPartSpawnEvent

class GameStartEvent : public GameEvent {
public:
    float PlayerHeight = 0.0f;
};

class GameOverEvent : public GameEvent {
public:
    bool IsWin = false;
};

class MoneyCollectEvent : public GameEvent {
public:
    Vector3 PlayerPosition{0.0f};
};

class PlayerFinishReachedEvent : public GameEvent {
public:
    Ref<Transform> PlayerTransform;
};

class PlayerScoreChangeEvent : public GameEvent {
public:
    float Value = 0.0f;
    bool IsImmediate = false;
    std::int32_t Stage = 0;
};

class PlayerMoneyUpdateEvent : public GameEvent {
public:
    int TotalMoney = 0;
    int CurrentMoney = 0;
};

class AmbianceInfoEvent : public GameEvent {
public:
    std::function<void(int)> Callback;
};

class DebugCallEvent : public GameEvent {
public:
    // Absent until a publisher sets them, as opposed to present and empty.
    std::optional<std::map<int, int>> IntValues;
    std::optional<std::map<int, float>> FloatValues;
};

class PlayerObstacleHitEvent : public GameEvent {
public:
    Vector3 Contact{0.0f};
};

class UpgradeButtonPressEvent : public GameEvent {
public:
    int UpgradeLevel = 0;
    int MoneyTotal = 0;
};

class FuelUpdateEvent : public GameEvent {
public:
    float Value = 0.0f;
};

class FinisherEndEvent : public GameEvent {};

class VehicleReadyEvent : public GameEvent {};

class FinisherPlayerInPosition : public GameEvent {};

class PlayerProgressEvent : public GameEvent {
public:
    float Value = 0.0f;
};

class PlayerDNACollectEvent : public GameEvent {
public:
    Vector3 PlayerPosition{0.0f};
};

class ShowcaseSwitchEvent : public GameEvent {
public:
    bool IsNext = false;
    std::function<void(const std::string&)> Callback;
};

class SpeedUpdateEvent : public GameEvent {
public:
    float Value = 0.0f;
};

class GridPartSpawnEvent : public GameEvent {
public:
    // The template object of the part to spawn; null means none. Part templates belong to the
    // grid, which sits above this folder, so the event names the type without including it:
    // the publisher and any listener live above the grid and see the full definition. The
    // template is content, which outlives every broadcast of it.
    const PartTemplate* PartToSpawn = nullptr;
    Vector2 MousePos{0.0f};  // screen pixels
};

class ShowcaseSkinShowEvent : public GameEvent {
public:
    std::string Name;
    int Number = 0;
};

class CargoNotAttachedEvent : public GameEvent {};

class PlayerStuckEvent : public GameEvent {
public:
    bool IsStuck = false;
};

}  // namespace bc
