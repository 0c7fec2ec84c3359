#pragma once
// One tween: a value driven from a start to an end over a duration, after an optional delay,
// for a number of loops. A tween is an engine Object owned by the scene's TweenRunner (or,
// once appended, by the sequence holding it); everybody else reaches it through a
// TweenHandle. Its state is a function of the elapsed time: Goto(t) puts it where it is t
// seconds after it was started, firing the callbacks of every loop end passed on the way.
#include <functional>
#include <limits>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace bc {

class TweenRunner;

enum class LoopType {
    Restart,  // every loop runs from start to end again
    Yoyo,     // odd loops run backwards, from end to start
};

class Tween : public Object {
public:
    using Callback = std::function<void()>;
    // Called with the eased blend, 0 at the start value, 1 at the end value.
    using Apply = std::function<void(float blend)>;
    // Called once, when the tween first leaves its delay: the place to read start values.
    using Capture = std::function<void()>;

    Tween(float duration, ObjectId target, Capture capture, Apply apply);
    ~Tween() override;

    // Settings; they are meant to be made before the first frame of the tween.
    void SetDelay(float seconds) { _delay = seconds > 0 ? seconds : 0.0f; }
    // count < 0 loops forever; 0 counts as 1.
    void SetLoops(int count, LoopType type = LoopType::Restart) { _loops = count; _loopType = type; }
    void SetEase(Ease ease, float parameter = -1.0f) { _ease = ease; _easeParameter = parameter; }
    void SetUnscaled(bool unscaled) { _unscaled = unscaled; }
    // Fires once, when the tween leaves its delay (after its start values are read).
    void SetOnStart(Callback f) { _onStart = std::move(f); }
    void SetOnComplete(Callback f) { _onComplete = std::move(f); }
    void SetOnStepComplete(Callback f) { _onStepComplete = std::move(f); }
    // The tween ends (without completing) once this object is destroyed.
    void SetTarget(ObjectId target) { _target = target; }

    float duration() const { return _duration; }
    float delay() const { return _delay; }
    int loops() const { return _loops; }
    bool unscaled() const { return _unscaled; }
    bool started() const { return _started; }
    bool complete() const { return _complete; }
    bool killed() const { return _killed; }
    bool nested() const { return _nested; }
    int completedLoops() const { return _completedLoops; }
    TweenRunner* runner() const { return _runner; }  // null once in a sequence
    // delay + all loops; infinite for a tween that loops forever.
    float TotalDuration() const;
    // The time it takes inside a sequence, where a forever loop counts as a single loop.
    float Span() const;
    // True when going to `time` would change nothing: every loop played to the end and its
    // callbacks fired. A sequence passes such parts by every frame of its later parts.
    bool SettledAt(float time) const;
    virtual bool TargetAlive() const;

    void Goto(float time);
    // Jump to the end and fire what is passed on the way; a forever loop ends its current loop.
    void Complete();
    void Kill() { _killed = true; }

protected:
    virtual void Start();
    virtual void ApplyFraction(float fraction);
    virtual void OnLoopRestart() {}
    float EasedValue(float fraction) const { return EaseValue(_ease, fraction, _easeParameter); }

    float _duration;

private:
    friend class TweenRunner;
    friend class TweenSequence;
    float Directed(int loop, float fraction) const;
    void Fire(const Callback& f, const char* where);

    ObjectId _target;  // none: bound to nothing
    Capture _capture;
    Apply _apply;
    Callback _onStart;
    Callback _onComplete;
    Callback _onStepComplete;
    float _delay = 0;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    Ease _ease = kDefaultEase;
    float _easeParameter = -1.0f;
    bool _unscaled = false;
    bool _started = false;
    bool _complete = false;
    bool _killed = false;
    bool _nested = false;  // owned by a sequence, which drives it
    bool _busy = false;    // inside Goto: re-entry from a callback is ignored
    int _completedLoops = 0;
    float _elapsed = 0;              // runner-driven clock of a top-level tween
    TweenRunner* _runner = nullptr;  // the owner while top-level
};

}  // namespace bc
