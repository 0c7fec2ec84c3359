#pragma once
// Runs processes for services that are not scene components and so have no coroutines of their
// own: one step of the most recently queued unfinished process per frame (last in, first out).
// Nothing runs on another thread; all work happens inside Tick on the main thread.
#include <any>
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

#include "engine/core/Event.h"
#include "services/IProcess.h"
#include "services/ProcessValueCastError.h"

namespace bc {

class IAsyncTaskProcessor {
public:
    using Handler = Event<>::Handler;
    // Gets the process's last value, or nullopt when its last step produced none.
    template <class T>
    using TypedCallback = std::function<void(std::optional<T>)>;

    virtual ~IAsyncTaskProcessor() = default;

    // Raised when work is queued while the processor is idle.
    virtual void SubscribeLoadStarted(Handler handler) = 0;
    virtual void UnsubscribeLoadStarted(const Handler& handler) = 0;
    // Raised in the tick in which the last queued process finishes.
    virtual void SubscribeLoadComplete(Handler handler) = 0;
    virtual void UnsubscribeLoadComplete(const Handler& handler) = 0;

    // True while any process is queued or running.
    virtual bool IsRunning() const = 0;
    virtual void Tick() = 0;

    virtual void Process(std::unique_ptr<IProcess> process) = 0;
    // `callback` runs once after the last step; it must be given (std::invalid_argument if not).
    virtual void Process(std::unique_ptr<IProcess> process, std::function<void()> callback) = 0;
    // The callback takes the last value as a T; a value of another type throws
    // ProcessValueCastError from the Tick that finishes the process. An empty callback is allowed.
    template <class T, std::derived_from<IProcess> P>
    void Process(std::unique_ptr<P> process, std::type_identity_t<TypedCallback<T>> callback)
    {
        ProcessInternal(std::move(process), Converted<T>(std::move(callback)));
    }
    template <class T>
    void Process(std::unique_ptr<ITypedProcess<T>> process, std::type_identity_t<TypedCallback<T>> callback)
    {
        ProcessInternal(std::move(process), Converted<T>(std::move(callback)));
    }
    // The common queueing: `callback` (may be empty) gets the last value as it is.
    virtual void ProcessInternal(std::unique_ptr<IProcess> process, std::function<void(const std::any&)> callback) = 0;

private:
    template <class T>
    static std::function<void(const std::any&)> Converted(TypedCallback<T> callback)
    {
        if (!callback) return {};
        return [callback = std::move(callback)](const std::any& value) { callback(ProcessValueCast<T>(value)); };
    }
};

}  // namespace bc
