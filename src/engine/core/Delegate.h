#pragma once
// A callable with an identity, so that handlers can be unsubscribed with a newly made copy, as
// the game's event lists expect: Delegate::Method(obj, &C::M) made twice compares equal. When
// the receiver is an engine Object its liveness is checked before every call, so a receiver
// destroyed without unsubscribing is skipped instead of called through a dangling pointer.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"

namespace bc {

template <class Sig>
class Delegate;

template <class R, class... A>
class Delegate<R(A...)> {
public:
    Delegate() = default;

    // Identity: (receiver, method).
    template <class C, class M>
    static Delegate Method(C* receiver, M method)
    {
        static_assert(std::is_member_function_pointer_v<M>);
        static_assert(sizeof(M) <= sizeof(Key::method), "member pointer too large");
        Delegate d;
        d._fn = [receiver, method](A... args) -> R { return (receiver->*method)(std::forward<A>(args)...); };
        d._key.receiver = receiver;
        std::memcpy(d._key.method.data(), &method, sizeof(M));
        if constexpr (std::is_base_of_v<Object, C>) d._owner = receiver->Handle();
        return d;
    }

    // Identity: `key` when given (two functions made with the same key are the same handler),
    // otherwise unique to this delegate and its copies. `owner`, when given, must stay alive
    // for the delegate to be called.
    template <class F>
    static Delegate Function(F&& f, const void* key = nullptr, const Object* owner = nullptr)
    {
        Delegate d;
        d._fn = std::forward<F>(f);
        d._key.receiver = key;
        if (!key) d._key.serial = NextSerial();
        if (owner) d._owner = owner->Handle();
        return d;
    }

    R operator()(A... args) const { return _fn(std::forward<A>(args)...); }
    explicit operator bool() const { return static_cast<bool>(_fn); }
    // False once an Object receiver or owner has been destroyed.
    bool IsAlive() const { return _owner.IsNone() || Object::IsAlive(_owner); }
    bool operator==(const Delegate& other) const { return _key == other._key; }

private:
    struct Key {
        const void* receiver = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> method{};
        unsigned long serial = 0;
        bool operator==(const Key&) const = default;
    };
    static unsigned long NextSerial()
    {
        static std::atomic<unsigned long> next{1};
        return next++;
    }

    std::function<R(A...)> _fn;
    Key _key;
    ObjectId _owner;
};

}  // namespace bc
