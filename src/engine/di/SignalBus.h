#pragma once
// Typed signals between the services and injected components of one scene. A signal type is
// declared once (by the scene's installer) before anyone subscribes to it or fires it; using an
// undeclared type is a wiring fault and throws DiError, so a forgotten declaration ends
// start-up instead of silently dropping messages.
//
// Handlers take the signal (const T& or T&) or nothing. Subscribe answers a Connection that
// the subscriber keeps as a member: the handler lasts until the connection ends (its holder
// dies, or Reset), so a subscriber destroyed before the bus can never be called, whatever the
// teardown order. A connection that outlives the bus ends as a no-op. A handler may also name
// an owner Object: once the owner is destroyed the handler is skipped and dropped, which covers
// the moment between an object's death and the end of its members.
//
// Fire calls the handlers synchronously, in subscription order, over a snapshot of the list (a
// handler may subscribe, or fire again, while it runs: a new handler hears the next fire). A
// connection that ends during a fire is not called by the rest of that fire either, unlike an
// Event's unsubscription: its holder may be what an earlier handler just destroyed. Each
// handler runs in SafeCall, so one that throws is logged and the rest still run. A fire that
// reaches nobody writes a Debug line, unless the signal was declared OptionalSubscriber().
#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "engine/core/Connection.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace bc {

class SignalBus {
public:
    class Declaration {
    public:
        // A fire that reaches nobody is expected for this signal and stays silent.
        Declaration& OptionalSubscriber()
        {
            _optional = true;
            return *this;
        }
        bool optional() const { return _optional; }

    private:
        friend class SignalBus;
        std::string _name;
        std::string _where;  // SafeCall label of its handlers
        bool _optional = false;
        Event<void*> _handlers;  // the signal travels as a pointer to the fired T
    };

    SignalBus() = default;
    SignalBus(const SignalBus&) = delete;
    SignalBus& operator=(const SignalBus&) = delete;

    // Declaring the same type twice is a wiring fault (DiError).
    template <class T>
    Declaration& DeclareSignal()
    {
        return Declare(typeid(T));
    }
    template <class T>
    bool IsDeclared() const
    {
        return _signals.contains(std::type_index(typeid(T)));
    }

    // `handler` is callable with T& (so also const T& and T) or with nothing.
    template <class T, class F>
        requires std::invocable<F&, T&> || std::invocable<F&>
    [[nodiscard]] Connection Subscribe(F&& handler, const Object* owner = nullptr)
    {
        Declaration& signal = Find(typeid(T), "subscribed to");
        // Cleared when the connection ends, so copies of the handler in a fire's snapshot stop too.
        auto connected = std::make_shared<bool>(true);
        auto call = [h = std::forward<F>(handler), connected](void* instance) mutable {
            if (!*connected) return;
            if constexpr (std::is_invocable_v<F&, T&>) {
                h(*static_cast<T*>(instance));
            } else {
                (void)instance;
                h();
            }
        };
        return Track(std::move(connected),
                     signal._handlers.Connect(Event<void*>::Handler::Function(std::move(call), nullptr, owner)));
    }
    // A method of `receiver`; when the receiver is an Object it is also the owner.
    template <class T, class C, class M>
        requires std::is_member_function_pointer_v<M>
    [[nodiscard]] Connection Subscribe(C* receiver, M method)
    {
        const Object* owner = nullptr;
        if constexpr (std::is_base_of_v<Object, C>) owner = receiver;
        if constexpr (std::is_invocable_v<M, C*, T&>) {
            return Subscribe<T>([receiver, method](T& signal) { (receiver->*method)(signal); }, owner);
        } else {
            static_assert(std::is_invocable_v<M, C*>, "the method must take the signal or nothing");
            return Subscribe<T>([receiver, method] { (receiver->*method)(); }, owner);
        }
    }

    template <class T>
    void Fire(T& signal)
    {
        Dispatch(Find(typeid(T), "fired"), &signal);
    }
    // Delivers a freshly made T with every field at its default.
    template <class T>
    void Fire()
    {
        T signal{};
        Fire(signal);
    }

    // Handlers subscribed to T (0 when undeclared); those of dead owners go at the next fire.
    template <class T>
    std::size_t SubscriberCount() const
    {
        return Count(typeid(T));
    }

private:
    Declaration& Declare(const std::type_info& type);
    Declaration& Find(const std::type_info& type, const char* action);
    std::size_t Count(const std::type_info& type) const;
    static void Dispatch(Declaration& signal, void* instance);
    // The subscriber's connection: clears `connected`, then takes the entry off the list (a
    // no-op once the bus, and with it the list, is gone).
    static Connection Track(std::shared_ptr<bool> connected, Connection entry);

    // Node-based: a Declaration keeps its address while others are declared, also mid-fire.
    std::unordered_map<std::type_index, Declaration> _signals;
};

}  // namespace bc
