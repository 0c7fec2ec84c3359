#pragma once
// Moves its object along a track at a speed (world units per second of scaled time), in
// distance mode: the distance travelled grows each frame and the object is placed there like
// a SplinePositioner places it. At the end of the track it stops there and says so once.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/splines/SplineTrack.h"

namespace bc {

class SplineTracer final : public Component {
public:
    SplineTrack* track() const { return _track.Get(); }
    // Following a track starts at its beginning (or the distance set afterwards).
    void SetTrack(SplineTrack* track);

    float speed() const { return _speed; }
    // A negative speed moves nothing: the tracer only moves forward.
    void SetSpeed(float unitsPerSecond) { _speed = unitsPerSecond; }
    float distance() const { return _distance; }
    void SetDistance(float distance);
    double percent() const { return _result.percent; }
    const SplineSample& result() const { return _result; }

    void SetMotionOffset(const Vector2& offset) { _motionOffset = offset; }
    // On by default: whatever follows a track faces the way it goes.
    void SetAlignToDirection(bool align) { _align = align; }

    // Raised once per track, in the frame in which the tracer reaches its end.
    Event<>& onEndReached() { return _onEndReached; }

    void Start() override { Place(); }
    void Update() override;

private:
    void Place();

    Ref<SplineTrack> _track;
    float _speed = 0;
    float _distance = 0;
    Vector2 _motionOffset{0, 0};
    bool _align = true;
    bool _endReached = false;
    SplineSample _result;
    Event<> _onEndReached;
};

}  // namespace bc
