#pragma once
// A resumable sequence of steps, the unit of work of the task processor: each MoveNext runs one
// step, and Current is what that step produced. TaskProcess.h makes one from a coroutine.
#include <any>
#include <optional>

namespace bc {

class IProcess {
public:
    virtual ~IProcess() = default;
    // Runs the next step. False once the sequence has ended, and on every call after that.
    virtual bool MoveNext() = 0;
    // The value of the last step; empty when it produced none or before the first step. Stays
    // the last value after the end, so whoever sees the end can still read the result.
    virtual std::any Current() const = 0;
};

// A process whose steps produce values of one type.
template <class T>
class ITypedProcess : public IProcess {
public:
    virtual std::optional<T> TypedCurrent() const = 0;
    // Holds exactly a T, or nothing, so a typed callback can always take it.
    std::any Current() const final
    {
        std::optional<T> value = TypedCurrent();
        return value ? std::any(std::move(*value)) : std::any();
    }
};

}  // namespace bc
