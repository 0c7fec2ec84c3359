#pragma once
// A tween made of other tweens and callbacks placed on one timeline. The sequence owns what is
// appended to it and drives it by time: its own delay, loops and easing apply to the whole
// timeline (an ease bends the timeline's clock, so every part is sped up or slowed down by it).
// A sequence's clock is Linear unless an ease is set, so its parts keep their own timing.
// Parts are appended before the sequence first runs; a part that loops forever plays a single
// loop inside a sequence.
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace bc {

class TweenSequence final : public Tween {
public:
    TweenSequence();
    ~TweenSequence() override;

    // Each returns false, changing nothing, once the sequence has started.
    bool Append(std::unique_ptr<Tween> part);          // after everything so far
    bool Join(std::unique_ptr<Tween> part);            // with the last appended part
    bool Insert(float at, std::unique_ptr<Tween> part);
    bool AppendInterval(float seconds);
    bool AppendCallback(Callback callback);

    std::size_t PartCount() const { return _items.size(); }
    bool TargetAlive() const override;

protected:
    void ApplyFraction(float fraction) override;
    void OnLoopRestart() override { _callbacksFrom = -1.0f; }

private:
    struct Item {
        float at = 0;
        std::unique_ptr<Tween> tween;  // or
        Callback callback;
    };
    void Place(float at, std::unique_ptr<Tween> part);
    void Seek(float position);

    std::vector<Item> _items;
    float _end = 0;             // where Append puts the next part
    float _lastStart = 0;       // where Join puts the next part
    float _position = 0;        // timeline position of the last seek
    float _callbacksFrom = -1;  // callbacks after this position and up to the next seek fire
};

}  // namespace bc
