#include "engine/tween/TweenSequence.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SafeCall.h"

namespace bc {

TweenSequence::TweenSequence() : Tween(0.0f, ObjectId{}, nullptr, nullptr) { SetEase(Ease::Linear); }

TweenSequence::~TweenSequence() = default;

void TweenSequence::Place(float at, std::unique_ptr<Tween> part)
{
    part->_nested = true;
    part->_runner = nullptr;
    _lastStart = at;
    _duration = std::max(_duration, at + part->Span());
    _items.push_back(Item{at, std::move(part), nullptr});
}

bool TweenSequence::Append(std::unique_ptr<Tween> part)
{
    if (started() || !part) return false;
    const float at = _end;
    _end += part->Span();
    Place(at, std::move(part));
    return true;
}

bool TweenSequence::Join(std::unique_ptr<Tween> part)
{
    if (started() || !part) return false;
    const float at = _lastStart;
    _end = std::max(_end, at + part->Span());
    Place(at, std::move(part));
    return true;
}

bool TweenSequence::Insert(float at, std::unique_ptr<Tween> part)
{
    if (started() || !part || !std::isfinite(at) || at < 0) return false;
    _end = std::max(_end, at + part->Span());
    Place(at, std::move(part));
    return true;
}

bool TweenSequence::AppendInterval(float seconds)
{
    if (started() || !std::isfinite(seconds) || seconds < 0) return false;
    _end += seconds;
    _duration = std::max(_duration, _end);
    return true;
}

bool TweenSequence::AppendCallback(Callback callback)
{
    if (started() || !callback) return false;
    _items.push_back(Item{_end, nullptr, std::move(callback)});
    return true;
}

bool TweenSequence::TargetAlive() const
{
    // One destroyed target ends the whole sequence: its later callbacks were written for a
    // world in which that object still exists.
    return Tween::TargetAlive() && std::all_of(_items.begin(), _items.end(),
                       [](const Item& i) { return !i.tween || i.tween->TargetAlive(); });
}

void TweenSequence::ApplyFraction(float fraction)
{
    // An overshooting ease may run past either end of the timeline; the parts stay inside it.
    Seek(std::clamp(EasedValue(fraction) * _duration, 0.0f, _duration));
}

void TweenSequence::Seek(float position)
{
    const bool forward = position >= _position;
    auto drive = [&](Item& item) {
        if (!item.tween || item.tween->killed()) return;
        // Parts not reached yet are left alone going forwards (a rewind already put them at
        // their start); going backwards every part played so far is rewound.
        if (position < item.at && (forward || !item.tween->started())) return;
        const float time = std::clamp(position - item.at, 0.0f, item.tween->Span());
        if (forward && item.tween->SettledAt(time)) return;
        item.tween->Goto(time);
    };
    // Going backwards the later parts rewind first, so where parts share a target the
    // earliest part has the last word, as it had when they were first played.
    if (forward) {
        for (std::size_t i = 0; i < _items.size() && !killed(); ++i) {
            Item& item = _items[i];
            if (item.callback) {
                if (_callbacksFrom < item.at && position >= item.at) SafeCall("Tween sequence callback", item.callback);
            } else {
                drive(item);
            }
        }
    } else {
        for (std::size_t i = _items.size(); i-- > 0 && !killed();) drive(_items[i]);
        // A restarted loop comes back here with its callbacks re-armed.
        for (std::size_t i = 0; i < _items.size() && !killed(); ++i) {
            Item& item = _items[i];
            if (item.callback && _callbacksFrom < item.at && position >= item.at)
                SafeCall("Tween sequence callback", item.callback);
        }
    }
    _position = position;
    _callbacksFrom = position;
}

}  // namespace bc
