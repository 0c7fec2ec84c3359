#pragma once
namespace bc {

// Base of every event of the global event bus (EventManager). Listeners are keyed by the exact
// class of the event, which is why it is polymorphic.
class GameEvent {
public:
    GameEvent() = default;
    GameEvent(const GameEvent&) = default;
    GameEvent& operator=(const GameEvent&) = default;
    virtual ~GameEvent() = default;
};

}  // namespace bc
