#include "messaging/EventManager.h"

#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/SafeCall.h"
#include "engine/di/TypeName.h"

namespace bc {

std::size_t EventListenerKeyHash::operator()(const EventListenerKey& key) const noexcept
{
    std::size_t h = key.eventType.hash_code();
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(std::hash<const void*>{}(key.receiver));
    for (std::size_t i = 0; i < key.method.size(); i += sizeof(std::size_t)) {
        std::size_t word = 0;
        std::memcpy(&word, key.method.data() + i, sizeof(word));
        mix(word);
    }
    return h;
}

namespace {

struct Listener {
    EventListenerKey key;
    ObjectId owner;  // none when the receiver is not an Object
    std::function<void(GameEvent&)> call;
    std::string where;  // SafeCall label

    bool IsAlive() const { return owner.IsNone() || Object::IsAlive(owner); }
};

// A class's list is never changed in place: Add and Remove store a new list, so a broadcast
// keeps calling the list it started with by holding on to it, without copying it.
using ListenerList = std::vector<std::shared_ptr<const Listener>>;

struct State {
    std::unordered_map<std::type_index, std::shared_ptr<const ListenerList>> events;
    std::unordered_map<EventListenerKey, std::shared_ptr<const Listener>, EventListenerKeyHash> lookups;
};

// Never destroyed (leaked on purpose): scene objects destroyed by static destructors at exit
// still unregister, and must find the tables intact.
State& TheState()
{
    static State* state = new State();
    return *state;
}

}  // namespace

void EventManager::Add(const ListenerKey& key, ObjectId owner, std::function<void(GameEvent&)> call)
{
    State& s = TheState();
    if (auto found = s.lookups.find(key); found != s.lookups.end()) {
        if (found->second->IsAlive()) return;
        // The old receiver died without unregistering and a new object now sits at its address:
        // the stale entry must not swallow the new registration.
        Remove(key);
    }
    auto listener = std::make_shared<const Listener>(
        Listener{key, owner, std::move(call), TypeName(key.eventType) + " listener"});
    s.lookups.emplace(key, listener);
    std::shared_ptr<const ListenerList>& entry = s.events[key.eventType];
    auto list = entry ? std::make_shared<ListenerList>(*entry) : std::make_shared<ListenerList>();
    list->push_back(std::move(listener));
    entry = std::move(list);
}

void EventManager::Remove(const ListenerKey& key)
{
    State& s = TheState();
    auto found = s.lookups.find(key);
    if (found == s.lookups.end()) return;
    const Listener* listener = found->second.get();
    if (auto entry = s.events.find(key.eventType); entry != s.events.end()) {
        auto list = std::make_shared<ListenerList>();
        list->reserve(entry->second->size());
        for (const auto& other : *entry->second)
            if (other.get() != listener) list->push_back(other);
        if (list->empty())
            s.events.erase(entry);
        else
            entry->second = std::move(list);
    }
    s.lookups.erase(found);
}

void EventManager::Broadcast(GameEvent& evt)
{
    State& s = TheState();
    auto entry = s.events.find(std::type_index(typeid(evt)));
    if (entry == s.events.end()) return;
    const std::shared_ptr<const ListenerList> snapshot = entry->second;
    bool sawDead = false;
    for (const auto& listener : *snapshot) {
        if (!listener->IsAlive()) {
            sawDead = true;
            continue;
        }
        SafeCall(listener->where.c_str(), [&] { listener->call(evt); });
    }
    if (!sawDead) return;
    for (const auto& listener : *snapshot) {
        if (listener->IsAlive()) continue;
        // Only if the registration is still this one (not already replaced or removed).
        auto found = s.lookups.find(listener->key);
        if (found != s.lookups.end() && found->second == listener) Remove(listener->key);
    }
}

void EventManager::Clear()
{
    State& s = TheState();
    s.events.clear();
    s.lookups.clear();
}

std::size_t EventManager::Count(const std::type_info& type)
{
    const State& s = TheState();
    auto entry = s.events.find(std::type_index(type));
    return entry == s.events.end() ? 0 : entry->second->size();
}

std::size_t EventManager::EventClassCount() { return TheState().events.size(); }

}  // namespace bc
