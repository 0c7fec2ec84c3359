#pragma once
// One per game scene; dropped with the scene together with any unfinished processes.
#include <vector>

#include "engine/di/Lifecycle.h"
#include "services/IAsyncTaskProcessor.h"

namespace bc {

class AsyncTaskProcessor : public IAsyncTaskProcessor, public ITickable {
public:
    struct WorkerData {
        std::unique_ptr<IProcess> Process;
        std::function<void(const std::any&)> Callback;  // may be empty
    };

    // The typed overloads of the interface stay visible beside the ones overridden here.
    using IAsyncTaskProcessor::Process;

    void SubscribeLoadStarted(Handler handler) override;
    void UnsubscribeLoadStarted(const Handler& handler) override;
    void SubscribeLoadComplete(Handler handler) override;
    void UnsubscribeLoadComplete(const Handler& handler) override;
    bool IsRunning() const override;

    // Advances the top process by one step and finishes it when it has ended. An exception from
    // a step or a callback comes out of Tick unchanged, after the queue has joined the stack
    // and LoadComplete has been raised if nothing is left. Calling Tick from inside a step or
    // callback throws TaskProcessorInvariantError: the running step cannot be resumed again.
    void Tick() override;

    void Process(std::unique_ptr<IProcess> process) override;
    void Process(std::unique_ptr<IProcess> process, std::function<void()> callback) override;
    void ProcessInternal(std::unique_ptr<IProcess> process, std::function<void(const std::any&)> callback) override;

private:
    void MoveNewWorkers();
    void FinishWorker(WorkerData worker);
    void EndTick();

    Event<> _loadStarted;
    Event<> _loadComplete;
    std::vector<WorkerData> _newWorkers;  // queued since the last tick, in queueing order
    std::vector<WorkerData> _workers;     // a stack: only back() advances
    bool _ticking = false;
};

}  // namespace bc
