#pragma once
// A registration on the global event bus that ends when this object does: keep it as a member
// of the listener and the listener can never be left registered. Move-only; an empty one (made
// by default or moved from) does nothing.
#include <optional>

#include "messaging/EventListenerKey.h"

namespace bc {

class EventSubscription {
public:
    EventSubscription() = default;
    explicit EventSubscription(const EventListenerKey& key) : _key(key) {}
    ~EventSubscription() { Reset(); }
    EventSubscription(EventSubscription&& other) noexcept : _key(other._key) { other._key.reset(); }
    EventSubscription& operator=(EventSubscription&& other) noexcept;
    EventSubscription(const EventSubscription&) = delete;
    EventSubscription& operator=(const EventSubscription&) = delete;

    // Unregisters now.
    void Reset();
    bool connected() const { return _key.has_value(); }

private:
    std::optional<EventListenerKey> _key;
};

}  // namespace bc
