/*
 * Drives each sequence from its first step to its end. Start and Run both resume through Step,
 * which continues the innermost suspended frame and leaves the next wait on the root promise for a
 * later Run to test. Stopping only marks an entry; Compact erases marked ones once no Start or Run
 * is on the stack, so entries stay valid while sequences start or stop each other.
 */
#include "engine/core/CoroutineRunner.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SafeCall.h"
#include "engine/core/Time.h"

namespace bc {

SequenceEntry::SequenceEntry(Coroutine sequence, const Component* owner)
    : _sequence(std::move(sequence)), _owner(owner ? owner->Handle() : ObjectId{})
{
}

bool SequenceHandle::IsRunning() const
{
    // The handle holds an id, not a pointer, so an entry already erased resolves to null and reads
    // as not running.
    auto* entry = static_cast<SequenceEntry*>(Object::Resolve(_entry));
    return entry && !entry->_stopped && !entry->_sequence.Done();
}

void SequenceHandle::Stop()
{
    if (auto* entry = static_cast<SequenceEntry*>(Object::Resolve(_entry))) entry->_stopped = true;
}

CoroutineRunner::~CoroutineRunner() = default;

SequenceHandle CoroutineRunner::Start(Coroutine sequence, const Component& owner)
{
    if (!sequence.Valid() || sequence.Done()) return {};
    auto& promise = sequence.handle().promise();
    // Step resumes through resumePoint, which is empty until set here; nested awaits and waits
    // move it afterwards.
    promise.resumePoint = sequence.handle();
    _entries.push_back(std::make_unique<SequenceEntry>(std::move(sequence), &owner));
    SequenceEntry& entry = *_entries.back();
    // Taken before the first step, because Compact below may already destroy an entry that
    // finished in it.
    SequenceHandle handle(entry.Handle());
    ++_depth;
    Step(entry);
    --_depth;
    if (_depth == 0) Compact();
    return handle;
}

void CoroutineRunner::Step(SequenceEntry& entry)
{
    auto& root = entry._sequence.handle().promise();
    entry._running = true;
    // Cleared before resuming, since the resumed code stores its next wait here; clearing
    // afterwards would lose it.
    root.wait = {};
    root.resumePoint.resume();
    entry._running = false;
    if (entry._sequence.Done()) {
        // An exception from a nested sequence gets here only if the outer ones let it through; it
        // is logged and ends this sequence alone.
        if (root.error) {
            try {
                std::rethrow_exception(root.error);
            } catch (const std::exception& e) {
                Log::Error("timed sequence: {}", e.what());
            } catch (...) {
                Log::Error("timed sequence: unknown exception");
            }
        }
        entry._stopped = true;
    }
}

void CoroutineRunner::StopAllOf(const Component& owner)
{
    for (auto& e : _entries)
        if (e->_owner == owner.Handle()) e->_stopped = true;
}

void CoroutineRunner::StopAll()
{
    for (auto& e : _entries) e->_stopped = true;
}

void CoroutineRunner::Run(bool endOfFramePass)
{
    ++_depth;
    const int frame = Time::frameCount();
    // Sequences started during this pass wait for the next one: iterate the ones there now.
    const std::size_t count = _entries.size();
    // By index, because a step that starts a sequence can reallocate the vector.
    for (std::size_t i = 0; i < count; ++i) {
        SequenceEntry& entry = *_entries[i];
        if (entry._stopped) continue;
        auto* owner = static_cast<Component*>(Object::Resolve(entry._owner));
        if (!owner || !owner->gameObject().activeInHierarchy()) {
            entry._stopped = true;
            continue;
        }
        const WaitState& wait = entry._sequence.handle().promise().wait;
        bool ready = false;
        switch (wait.kind) {
        case WaitState::Kind::EndOfFrame: ready = endOfFramePass; break;
        case WaitState::Kind::None:
        // A wait begun in frame 7 is ready from frame 8 at the earliest, so even a zero-second
        // wait skips the rest of its frame.
        case WaitState::Kind::NextFrame: ready = !endOfFramePass && frame > wait.frame; break;
        case WaitState::Kind::ScaledTime: ready = !endOfFramePass && frame > wait.frame && Time::time() >= wait.until; break;
        case WaitState::Kind::RealTime:
            ready = !endOfFramePass && frame > wait.frame && Time::unscaledTime() >= wait.until;
            break;
        case WaitState::Kind::Until: {
            if (endOfFramePass || frame <= wait.frame) break;
            bool result = false;
            // A predicate call that fails ends the sequence instead of being retried every frame.
            if (!SafeCall("timed sequence wait", [&] { result = wait.predicate(); })) {
                entry._stopped = true;
                continue;
            }
            ready = result;
            break;
        }
        }
        if (ready) Step(entry);
    }
    --_depth;
    if (_depth == 0) Compact();
}

void CoroutineRunner::Compact()
{
    std::erase_if(_entries, [](const std::unique_ptr<SequenceEntry>& e) { return e->_stopped && !e->_running; });
}

}  // namespace bc
