/*
 * Looks up the stored id on every call and forwards the request to the tween it finds, so no tween
 * pointer is kept between calls. The setters return the handle whether or not a live tween was
 * found, which lets a chain carry on. Append, Join and Insert go through Adopt, which takes a
 * fresh part out of its runner's list and gives it to the sequence. Parts have to be added before
 * the sequence starts.
 */
#include "engine/tween/TweenHandle.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/TweenSequence.h"

namespace bc {

Tween* TweenHandle::Get() const
{
    // A killed or completed tween reads as null just like a failed cast, so callers need a single
    // check.
    auto* tween = dynamic_cast<Tween*>(Object::Resolve(_tween));
    return tween && !tween->killed() && !tween->complete() ? tween : nullptr;
}

bool TweenHandle::IsActive() const { return Get() != nullptr; }

void TweenHandle::Kill(bool complete) const
{
    Tween* tween = Get();
    if (!tween) return;
    if (complete) tween->Complete();
    tween->Kill();
}

const TweenHandle& TweenHandle::SetDelay(float seconds) const
{
    if (Tween* t = Get()) t->SetDelay(seconds);
    return *this;
}

const TweenHandle& TweenHandle::SetLoops(int count, LoopType type) const
{
    if (Tween* t = Get()) t->SetLoops(count, type);
    return *this;
}

const TweenHandle& TweenHandle::SetEase(Ease ease, float parameter) const
{
    if (Tween* t = Get()) t->SetEase(ease, parameter);
    return *this;
}

const TweenHandle& TweenHandle::SetUpdate(bool unscaled) const
{
    if (Tween* t = Get()) t->SetUnscaled(unscaled);
    return *this;
}

const TweenHandle& TweenHandle::OnStart(std::function<void()> f) const
{
    if (Tween* t = Get()) t->SetOnStart(std::move(f));
    return *this;
}

const TweenHandle& TweenHandle::OnComplete(std::function<void()> f) const
{
    if (Tween* t = Get()) t->SetOnComplete(std::move(f));
    return *this;
}

const TweenHandle& TweenHandle::OnStepComplete(std::function<void()> f) const
{
    if (Tween* t = Get()) t->SetOnStepComplete(std::move(f));
    return *this;
}

const TweenHandle& TweenHandle::SetLink(const Object& owner) const
{
    if (Tween* t = Get()) t->SetTarget(owner.Handle());
    return *this;
}

// Null for an inactive handle as well as for a plain tween.
TweenSequence* TweenHandle::Sequence() const { return dynamic_cast<TweenSequence*>(Get()); }

bool TweenHandle::Adopt(const TweenHandle& part, float at, int how) const
{
    TweenSequence* sequence = Sequence();
    Tween* tween = part.Get();
    // A part already in a sequence (this one included), running, or the sequence itself
    // would end up owned twice or driven by two clocks.
    if (!sequence || !tween || tween == sequence || tween->nested() || tween->started() ||
        sequence->started() || !tween->runner() || tween->runner() != sequence->runner()) {
        Log::Warn("Tween sequence: part refused (not a fresh tween of the same runner, or the sequence has started)");
        return false;
    }
    // Ownership passes through one unique_ptr at a time. If the sequence refused after this point
    // the part would be destroyed with the argument, so its conditions are tested above.
    std::unique_ptr<Tween> owned = tween->runner()->Release(*tween);
    if (!owned) return false;
    switch (how) {
    case 0: return sequence->Append(std::move(owned));
    case 1: return sequence->Join(std::move(owned));
    default: return sequence->Insert(at, std::move(owned));
    }
}

bool TweenHandle::Append(const TweenHandle& part) const { return Adopt(part, 0, 0); }
bool TweenHandle::Join(const TweenHandle& part) const { return Adopt(part, 0, 1); }
bool TweenHandle::Insert(float at, const TweenHandle& part) const
{
    // A negative or non-finite time is turned away while the runner still owns the part, which
    // then keeps playing by itself.
    if (!std::isfinite(at) || at < 0) return false;
    return Adopt(part, at, 2);
}

bool TweenHandle::AppendInterval(float seconds) const
{
    // After a single appended part spanning 2 seconds, an interval of 1 makes the next Append
    // begin at 3.
    TweenSequence* s = Sequence();
    return s && s->AppendInterval(seconds);
}

bool TweenHandle::AppendCallback(std::function<void()> f) const
{
    TweenSequence* s = Sequence();
    return s && s->AppendCallback(std::move(f));
}

}  // namespace bc
