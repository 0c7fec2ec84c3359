/*
 * Runs processes as a stack, stepping the top one once per Tick, so work queued by a running
 * worker finishes before that worker goes on. New work waits in _newWorkers and joins the stack at
 * the start or end of a tick. LoadStarted is raised when work arrives at an idle processor,
 * LoadComplete when a tick leaves the stack empty.
 */
#include "services/AsyncTaskProcessor.h"

#include <stdexcept>

#include "services/TaskProcessorInvariantError.h"

namespace bc {

void AsyncTaskProcessor::SubscribeLoadStarted(Handler handler) { _loadStarted.Subscribe(std::move(handler)); }
void AsyncTaskProcessor::UnsubscribeLoadStarted(const Handler& handler) { _loadStarted.Unsubscribe(handler); }
void AsyncTaskProcessor::SubscribeLoadComplete(Handler handler) { _loadComplete.Subscribe(std::move(handler)); }
void AsyncTaskProcessor::UnsubscribeLoadComplete(const Handler& handler) { _loadComplete.Unsubscribe(handler); }

// Work queued between ticks counts too; otherwise a second Process before the next Tick would
// announce another start.
bool AsyncTaskProcessor::IsRunning() const { return !_workers.empty() || !_newWorkers.empty(); }

void AsyncTaskProcessor::Tick()
{
    if (_ticking) throw TaskProcessorInvariantError("AsyncTaskProcessor::Tick called from inside a worker");
    _ticking = true;
    // Clears the flag on return and on a throw alike; left set, it would make later ticks fail. It
    // acts after EndTick, so a LoadComplete handler may not call Tick either.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{_ticking};

    MoveNewWorkers();
    // Leaves without EndTick, so idle ticks do not announce LoadComplete again and again.
    if (_workers.empty()) return;
    try {
        // Steps only queue new workers (into _newWorkers), so the top stays where it is.
        IProcess* top = _workers.back().Process.get();
        if (!top->MoveNext()) {
            if (_workers.empty() || _workers.back().Process.get() != top)
                throw TaskProcessorInvariantError("the finished worker is no longer on top of the stack");
            // Taken off the stack before its callback runs, so a throwing callback does not leave
            // a finished worker to be stepped again.
            WorkerData finished = std::move(_workers.back());
            _workers.pop_back();
            FinishWorker(std::move(finished));
        }
    } catch (...) {
        // Otherwise a worker failing on its last step would leave the processor idle without
        // ever announcing LoadComplete, and the next Process would announce a second start.
        EndTick();
        throw;
    }
    EndTick();
}

void AsyncTaskProcessor::Process(std::unique_ptr<IProcess> process) { ProcessInternal(std::move(process), {}); }

void AsyncTaskProcessor::Process(std::unique_ptr<IProcess> process, std::function<void()> callback)
{
    if (!callback) throw std::invalid_argument("AsyncTaskProcessor::Process: the callback must be given");
    ProcessInternal(std::move(process), [callback = std::move(callback)](const std::any&) { callback(); });
}

void AsyncTaskProcessor::ProcessInternal(std::unique_ptr<IProcess> process,
                                         std::function<void(const std::any&)> callback)
{
    // Checked first, so a refused call neither announces a start nor queues anything.
    if (!process) throw std::invalid_argument("AsyncTaskProcessor::Process: no process given");
    if (!IsRunning()) _loadStarted.Raise("AsyncTaskProcessor.LoadStarted");
    _newWorkers.push_back({std::move(process), std::move(callback)});
}

// With A queued before B, B is stepped to its end before A gets its first step.
void AsyncTaskProcessor::MoveNewWorkers()
{
    // In queueing order, so the last one queued ends up on top.
    for (WorkerData& worker : _newWorkers) _workers.push_back(std::move(worker));
    _newWorkers.clear();
}

void AsyncTaskProcessor::FinishWorker(WorkerData worker)
{
    // The result is taken before the extra MoveNext below, which checks that a finished process
    // stays finished.
    std::any result = worker.Process->Current();
    if (worker.Process->MoveNext())
        throw TaskProcessorInvariantError("a finished worker made another step");
    if (worker.Callback) worker.Callback(result);
}

void AsyncTaskProcessor::EndTick()
{
    // Work queued during the tick moves over before the test, so a callback that queues a
    // follow-up holds LoadComplete back.
    MoveNewWorkers();
    if (_workers.empty()) _loadComplete.Raise("AsyncTaskProcessor.LoadComplete");
}

}  // namespace bc
