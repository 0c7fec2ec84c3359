#pragma once
// Processes written as coroutines. Each co_yield ends one step; the first step starts at the
// first MoveNext, not at the call:
//
//   TaskProcess SlowStart(float scale, float seconds)    // parameters are copied into the frame
//   {
//       Time::SetTimeScale(scale);
//       for (float t = 0; t < seconds; t += Time::unscaledDeltaTime()) co_yield std::nullopt;
//       Time::SetTimeScale(1);
//   }
//   processor.Process(std::make_unique<TaskProcess>(SlowStart(0.3f, 1.5f)));
//
// TaskProcess yields anything (kept as std::any); `co_yield std::nullopt` or `co_yield nullptr`
// produces no value. TypedTaskProcess<T> yields T or std::nullopt. An exception inside the body
// comes out of the MoveNext that ran it; the process has ended after that.
//
// Pass what the body needs as parameters: a lambda coroutine's captures live in the lambda
// object, which is usually gone by the time the process runs.
#include <any>
#include <concepts>
#include <coroutine>
#include <cstddef>
#include <exception>
#include <optional>
#include <utility>

#include "services/IProcess.h"

namespace bc {

namespace TaskProcessDetail {

template <class Derived, class Stored, class Interface>
class Core : public Interface {
public:
    struct promise_type {
        Stored current{};
        std::exception_ptr error;

        Derived get_return_object() { return Derived(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(std::nullopt_t) noexcept
        {
            current = Stored{};
            return {};
        }
        std::suspend_always yield_value(std::nullptr_t) noexcept
            requires std::same_as<Stored, std::any>
        {
            current = Stored{};
            return {};
        }
        template <class U>
            requires std::constructible_from<Stored, U&&>
        std::suspend_always yield_value(U&& value)
        {
            current = Stored(std::forward<U>(value));
            return {};
        }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    explicit Core(Handle handle) : _handle(handle) {}
    Core(Core&& other) noexcept : Interface(), _handle(std::exchange(other._handle, {})) {}
    Core& operator=(Core&& other) noexcept
    {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    ~Core() override
    {
        if (_handle) _handle.destroy();
    }

    bool MoveNext() override
    {
        if (!_handle || _handle.done()) return false;
        _handle.resume();
        if (std::exception_ptr error = std::exchange(_handle.promise().error, nullptr)) std::rethrow_exception(error);
        return !_handle.done();
    }

protected:
    Stored Value() const { return _handle ? _handle.promise().current : Stored{}; }

private:
    Handle _handle;
};

}  // namespace TaskProcessDetail

class TaskProcess final : public TaskProcessDetail::Core<TaskProcess, std::any, IProcess> {
public:
    using Core::Core;
    std::any Current() const override { return Value(); }
};

template <class T>
class TypedTaskProcess final
    : public TaskProcessDetail::Core<TypedTaskProcess<T>, std::optional<T>, ITypedProcess<T>> {
    using Base = TaskProcessDetail::Core<TypedTaskProcess<T>, std::optional<T>, ITypedProcess<T>>;

public:
    using Base::Base;
    std::optional<T> TypedCurrent() const override { return this->Value(); }
};

}  // namespace bc
