#pragma once
// Handle to a tween of a TweenRunner. Copies refer to the same tween; it reads as inactive once
// the tween has completed, was killed, lost its target or went with its scene. Every call on an
// inactive handle does nothing. The setters chain and are meant for before the tween's first
// frame; the sequence calls only work on a handle made by TweenRunner::CreateSequence.
#include <functional>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace bc {

class TweenSequence;

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(ObjectId tween) : _tween(tween) {}

    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    ObjectId Id() const { return _tween; }
    // complete: jump to the end first (firing OnComplete); otherwise stop where it is.
    void Kill(bool complete = false) const;

    const TweenHandle& SetDelay(float seconds) const;
    const TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart) const;
    const TweenHandle& SetEase(Ease ease, float parameter = -1.0f) const;
    // true: runs on unscaled time, so it keeps going while the game is paused.
    const TweenHandle& SetUpdate(bool unscaled) const;
    const TweenHandle& OnStart(std::function<void()> f) const;
    const TweenHandle& OnComplete(std::function<void()> f) const;
    const TweenHandle& OnStepComplete(std::function<void()> f) const;
    // Ends the tween once this object is destroyed (moves already end with their transform).
    const TweenHandle& SetLink(const Object& owner) const;

    // Sequences. A part must be a fresh tween of the same runner that is not in a sequence
    // yet; the sequence takes it over. They return false when the part or sequence refuses.
    bool Append(const TweenHandle& part) const;
    bool Join(const TweenHandle& part) const;
    bool Insert(float at, const TweenHandle& part) const;
    bool AppendInterval(float seconds) const;
    bool AppendCallback(std::function<void()> f) const;

    Tween* Get() const;

private:
    TweenSequence* Sequence() const;
    bool Adopt(const TweenHandle& part, float at, int how) const;
    ObjectId _tween;
};

}  // namespace bc
