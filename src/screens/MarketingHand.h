#pragma once
// A hand on its own screen-space layer for recording the game: it flies to wherever the
// pointer goes down, follows it while held, leans by where on the screen it heads, shows
// enlarged while idle, and after a pause without touches drifts back to rest just beyond the
// lower right corner. It reads the pointer straight from the engine (not the game's press
// input), runs on unscaled time so it moves on while the game is slowed or stopped, and
// changes nothing else.
//
// Positions are screen pixels. The hand's element hangs from the lower left corner of a
// canvas covering the screen, so a pixel position is its anchored position times the canvas
// scale. A window with no area (minimised) leaves the lean as it was instead of dividing by
// its size.
#include "engine/core/GameObject.h"
#include "engine/core/SequenceHandle.h"
#include "engine/math/Math.h"

namespace bc {

class MarketingHand final : public Component {
public:
    void SetOffset(Vector2 offset) { _offset = offset; }  // from the touch point to the hand's anchor
    void SetDelayMax(float seconds) { _delayMax = seconds; }

    void Start() override;
    void Update() override;

    Coroutine ScalerDelay();

    // Where the hand is (pixels) and where it heads.
    Vector3 Position() const;
    Vector3 Target() const { return _target; }

private:
    void SetPosition(const Vector3& position);

    Vector2 _offset{0.0f, 0.0f};
    Vector3 _defaultPos{5000.0f, -5000.0f, 0.0f};
    Vector3 _target{0.0f};
    float _speed = 10.0f;
    Vector3 _defaultScale{1.0f};
    float _delayMax = 2.0f;
    float _currentDelay = 0.0f;
    bool _canScale = false;
    SequenceHandle _scaler;
    Vector3 _lastPos{0.0f};
    Vector3 _p{0.0f};
};

}  // namespace bc
