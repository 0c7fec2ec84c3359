/*
 * Ends or hands over a bus registration through its key, so the subscription left holding the key
 * is the one that removes it.
 */
#include "messaging/EventSubscription.h"

#include "messaging/EventManager.h"

namespace bc {

EventSubscription& EventSubscription::operator=(EventSubscription&& other) noexcept
{
    if (this != &other) {
        Reset();
        _key = other._key;
        other._key.reset();
    }
    return *this;
}

void EventSubscription::Reset()
{
    if (!_key) return;
    EventManager::Remove(*_key);
    _key.reset();
}

}  // namespace bc
