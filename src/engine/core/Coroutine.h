#pragma once
// Timed sequences as C++20 coroutines. A component starts one with StartCoroutine: the first
// step runs inside that call, then the sequence suspends on a wait and the scene's runner
// resumes it once the wait is over. Sequences end with their owner (destroyed or deactivated)
// and can be stopped through their handle.
//
//   Coroutine Blink(float period) { while (true) { Toggle(); co_await WaitSeconds{period}; } }
//
// Pass data in as parameters, never as references to temporaries: the frame outlives the call.
// A sequence may co_await another Coroutine, which runs to its end before the outer one goes on.
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace bc {

// What a suspended sequence waits for. Every wait lasts at least until the next frame, except
// EndOfFrame, which resumes after this frame's updates.
struct WaitState {
    enum class Kind { None, NextFrame, ScaledTime, RealTime, EndOfFrame, Until };
    Kind kind = Kind::None;
    float until = 0;              // deadline on the clock the kind names
    int frame = 0;                // frame in which the wait began
    std::function<bool()> predicate;
};

class Coroutine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        promise_type* root = this;          // the outermost sequence of a nested chain
        Handle resumePoint;                 // root only: the innermost suspended frame
        WaitState wait;                     // root only: what resumePoint waits for
        Handle continuation;                 // the outer frame to go on with at the end
        std::exception_ptr error;

        Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept
        {
            struct Final {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(Handle h) noexcept
                {
                    Handle next = h.promise().continuation;
                    if (!next) return std::noop_coroutine();
                    h.promise().root->resumePoint = next;
                    return next;
                }
                void await_resume() noexcept {}
            };
            return Final{};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Coroutine() = default;
    Coroutine(Coroutine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept
    {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    ~Coroutine() { Reset(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    bool Done() const { return !_handle || _handle.done(); }
    Handle handle() const { return _handle; }

    // Awaiting a nested sequence runs it at once, inside the outer one's frame.
    bool await_ready() const noexcept { return Done(); }
    std::coroutine_handle<> await_suspend(Handle outer) noexcept
    {
        auto& inner = _handle.promise();
        inner.root = outer.promise().root;
        inner.continuation = outer;
        inner.root->resumePoint = _handle;
        return _handle;
    }
    void await_resume()
    {
        if (_handle && _handle.promise().error) std::rethrow_exception(_handle.promise().error);
    }

private:
    explicit Coroutine(Handle h) : _handle(h) {}
    void Reset()
    {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

namespace detail {
// Base of the wait awaitables: records the wait on the root and suspends.
struct WaitAwaiter {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h)
    {
        auto* root = h.promise().root;
        root->resumePoint = h;
        root->wait = std::move(state);
        Begin(root->wait);
    }
    void await_resume() const noexcept {}
    static void Begin(WaitState& wait);  // stamps the frame and turns durations into deadlines
};
}  // namespace detail

struct NextFrame : detail::WaitAwaiter {
    NextFrame() { state.kind = WaitState::Kind::NextFrame; }
};
// Scaled time: stops while the time scale is 0.
struct WaitSeconds : detail::WaitAwaiter {
    explicit WaitSeconds(float seconds)
    {
        state.kind = WaitState::Kind::ScaledTime;
        state.until = seconds;
    }
};
// Unscaled time: runs on while the game is paused or slowed.
struct WaitRealtime : detail::WaitAwaiter {
    explicit WaitRealtime(float seconds)
    {
        state.kind = WaitState::Kind::RealTime;
        state.until = seconds;
    }
};
struct EndOfFrame : detail::WaitAwaiter {
    EndOfFrame() { state.kind = WaitState::Kind::EndOfFrame; }
};
// Checked once per frame, from the next frame on.
struct WaitUntil : detail::WaitAwaiter {
    explicit WaitUntil(std::function<bool()> predicate)
    {
        state.kind = WaitState::Kind::Until;
        state.predicate = std::move(predicate);
    }
};

}  // namespace bc
