#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SafeCall.h"

namespace bc {

Tween::Tween(float duration, ObjectId target, Capture capture, Apply apply)
    : _duration(std::isfinite(duration) && duration > 0 ? duration : 0.0f),
      _target(target),
      _capture(std::move(capture)),
      _apply(std::move(apply))
{
}

Tween::~Tween() = default;

float Tween::TotalDuration() const
{
    if (_loops < 0) return std::numeric_limits<float>::infinity();
    return _delay + _duration * static_cast<float>(std::max(_loops, 1));
}

float Tween::Span() const
{
    return _loops < 0 ? _delay + _duration : TotalDuration();
}

bool Tween::SettledAt(float time) const
{
    // A forever loop never settles: Complete() marks it complete, but going anywhere applies it.
    return _complete && _loops >= 0 && _completedLoops == std::max(_loops, 1) && time >= TotalDuration();
}

bool Tween::TargetAlive() const { return _target.IsNone() || Object::IsAlive(_target); }

float Tween::Directed(int loop, float fraction) const
{
    return _loopType == LoopType::Yoyo && loop % 2 == 1 ? 1.0f - fraction : fraction;
}

void Tween::Fire(const Callback& f, const char* where)
{
    if (f) SafeCall(where, f);
}

void Tween::Start()
{
    if (_capture) _capture();
    Fire(_onStart, "Tween OnStart");
}

void Tween::ApplyFraction(float fraction)
{
    if (!_apply || !TargetAlive()) return;
    SafeCall("Tween apply", [&] { _apply(EasedValue(fraction)); });
}

void Tween::Goto(float time)
{
    if (_killed || _busy || !std::isfinite(time)) return;
    if (time < _delay) {
        if (!_started) return;
        time = _delay;  // driven back by a sequence: rest at the start
    }
    _busy = true;
    if (!_started) {
        _started = true;
        Start();
    }
    // A forever loop of no length would pass an endless number of loop ends in one frame;
    // it plays once instead.
    const int total = _loops < 0 && _duration > 0 ? -1 : std::max(_loops, 1);
    const float active = time - _delay;
    int loop = 0;
    float fraction = 1.0f;
    bool done = false;
    if (_duration <= 0) {
        loop = total - 1;
        done = true;
    } else {
        const double n = std::floor(static_cast<double>(active) / _duration);
        if (total >= 0 && n >= total) {
            loop = total - 1;
            done = true;
        } else {
            loop = static_cast<int>(std::min(n, 1e9));
            fraction = std::clamp(static_cast<float>((active - n * _duration) / _duration), 0.0f, 1.0f);
        }
    }
    const int completed = done ? total : loop;
    if (completed < _completedLoops) {
        // Rewound by a sequence: nothing is fired going backwards.
        _completedLoops = completed;
        _complete = false;
    }
    while (_completedLoops < completed && !_killed) {
        // Land on the end of each loop passed before its step callback runs, so the callback
        // sees the value the loop ended on.
        ApplyFraction(Directed(_completedLoops, 1.0f));
        ++_completedLoops;
        Fire(_onStepComplete, "Tween OnStepComplete");
        if (_completedLoops < completed || !done) OnLoopRestart();
    }
    if (!_killed && !done) ApplyFraction(Directed(loop, fraction));
    if (!_killed && done && !_complete) {
        _complete = true;
        Fire(_onComplete, "Tween OnComplete");
    }
    _busy = false;
}

void Tween::Complete()
{
    if (_killed || _busy) return;
    if (_loops >= 0) {
        Goto(TotalDuration());
        return;
    }
    if (!_started) Goto(_delay);
    _busy = true;
    ApplyFraction(Directed(_completedLoops, 1.0f));
    _busy = false;
    if (!_killed && !_complete) {
        _complete = true;
        Fire(_onComplete, "Tween OnComplete");
    }
}

}  // namespace bc
