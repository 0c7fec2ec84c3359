#pragma once
// The game's global event bus, static and keyed by the exact class of the event. It lives for
// the whole process: scene reloads do not reset it, and its state is never torn down, so objects
// that unregister from static destructors at exit still find it.
//
// A listener is identified by (event class, receiving object, handler method): adding the same
// pair twice registers it once, and removing with a newly made identical pair works. Broadcast
// calls the listeners registered for the event's own class (never those of a base class), in
// registration order, over the list as it stood when the broadcast began; listeners added or
// removed meanwhile take effect from the next broadcast. Each call runs in SafeCall, so a
// listener that throws is logged and the others still run.
//
// Lapsed listeners: when the receiver is an engine Object, its liveness is checked before every
// call, so a receiver destroyed without unregistering (or destroyed by an earlier listener of
// the same broadcast) is never called, and its entry is dropped; a new Object that registers at
// a dead receiver's address replaces the stale entry instead of being taken for it. A receiver that is not an
// Object must unregister before it dies; Connect() gives a scoped registration that does so.
//
// Main thread only; re-entrant (a listener may broadcast again).
#include <cstddef>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "messaging/EventListenerKey.h"
#include "messaging/GameEvent.h"
#include "engine/core/Connection.h"
#include "engine/core/Object.h"

namespace bc {

class EventManager {
public:
    EventManager() = delete;

    using ListenerKey = EventListenerKey;

    // `method` is a member of C callable with T& (or const T&).
    template <class T, class C, class M>
        requires std::is_member_function_pointer_v<M>
    static void AddListener(C* receiver, M method)
    {
        static_assert(std::is_base_of_v<GameEvent, T>, "events derive from GameEvent");
        static_assert(std::is_invocable_v<M, C*, T&>, "the method must take the event");
        ObjectId owner;
        if constexpr (std::is_base_of_v<Object, C>) owner = receiver->Handle();
        Add(MakeKey<T>(receiver, method), owner,
            [receiver, method](GameEvent& evt) { (receiver->*method)(static_cast<T&>(evt)); });
    }
    template <class T>
    static void AddListener(void (*function)(T&))
    {
        Add(MakeKey<T>(nullptr, function), {}, [function](GameEvent& evt) { function(static_cast<T&>(evt)); });
    }
    template <class T>
    static void AddListener(void (*function)(const T&))
    {
        Add(MakeKey<T>(nullptr, function), {}, [function](GameEvent& evt) { function(static_cast<T&>(evt)); });
    }

    template <class T, class C, class M>
        requires std::is_member_function_pointer_v<M>
    static void RemoveListener(C* receiver, M method)
    {
        Remove(MakeKey<T>(receiver, method));
    }
    template <class T>
    static void RemoveListener(void (*function)(T&))
    {
        Remove(MakeKey<T>(nullptr, function));
    }
    template <class T>
    static void RemoveListener(void (*function)(const T&))
    {
        Remove(MakeKey<T>(nullptr, function));
    }

    // AddListener whose registration ends with the returned subscription.
    template <class T, class C, class M>
        requires std::is_member_function_pointer_v<M>
    [[nodiscard]] static Connection Connect(C* receiver, M method)
    {
        AddListener<T>(receiver, method);
        // The bus is static and never torn down, so the key is always there to remove.
        return Connection([key = MakeKey<T>(receiver, method)] { Remove(key); });
    }

    static void Broadcast(GameEvent& evt);
    // Empties both tables. The game never calls it; tests do.
    static void Clear();

    // Registered listeners of exactly T; 0 also means T has no entry at all.
    template <class T>
    static std::size_t ListenerCount()
    {
        return Count(typeid(T));
    }
    // Event classes that have an entry (an entry goes with its last listener).
    static std::size_t EventClassCount();
    // RemoveListener by identity; what a Connect connection calls when it ends.
    static void Remove(const ListenerKey& key);

private:
    template <class T, class P>
    static ListenerKey MakeKey(const void* receiver, P pointer)
    {
        static_assert(sizeof(P) <= sizeof(ListenerKey::method), "handler pointer too large");
        ListenerKey key;
        key.eventType = typeid(T);
        key.receiver = receiver;
        std::memcpy(key.method.data(), &pointer, sizeof(P));
        return key;
    }
    static void Add(const ListenerKey& key, ObjectId owner, std::function<void(GameEvent&)> call);
    static std::size_t Count(const std::type_info& type);
};

}  // namespace bc
