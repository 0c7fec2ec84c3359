#pragma once
// Runs the timed sequences of one scene. Each sequence is an entry owned by the runner and
// tied to the component that started it: when that component is destroyed, or its object is
// deactivated, the sequence ends without running another step.
#include <memory>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/core/SequenceHandle.h"

namespace bc {

class Component;

class SequenceEntry final : public Object {
public:
    SequenceEntry(Coroutine sequence, const Component* owner);
    bool stopped() const { return _stopped; }

private:
    friend class CoroutineRunner;
    friend class SequenceHandle;
    Coroutine _sequence;
    ObjectId _owner;
    bool _stopped = false;
    bool _running = false;  // inside resume: the frame must not be destroyed now
};

class CoroutineRunner {
public:
    CoroutineRunner() = default;
    ~CoroutineRunner();
    CoroutineRunner(const CoroutineRunner&) = delete;
    CoroutineRunner& operator=(const CoroutineRunner&) = delete;

    // Runs the first step at once; the handle reads as not running if that step was the last.
    SequenceHandle Start(Coroutine sequence, const Component& owner);
    void StopAllOf(const Component& owner);
    void StopAll();

    // Engine side: resume every sequence whose wait is over (EndOfFrame waits only in the
    // end-of-frame pass), then drop the finished and stopped ones.
    void Run(bool endOfFramePass);
    std::size_t Count() const { return _entries.size(); }

private:
    void Step(SequenceEntry& entry);
    void Compact();
    std::vector<std::unique_ptr<SequenceEntry>> _entries;
    int _depth = 0;  // nesting of Run/Start; entries are only erased at depth 0
};

}  // namespace bc
