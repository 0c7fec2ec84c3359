#pragma once
// Places its object on a track, at a percent of the track's length or at a distance along it,
// moved by a motion offset in the track's side frame: x along the track's right, y along its
// up (so (0, h) lifts the object h above the track's point). Optionally the object also turns
// so that its forward and up are the track's.
//
// The object is placed whenever a setting changes and when it starts (the track may have moved
// in between); Rebuild places it again on demand.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/splines/SplineTrack.h"

namespace bc {

class SplinePositioner final : public Component {
public:
    enum class Mode { Percent, Distance };

    SplineTrack* track() const { return _track.Get(); }
    void SetTrack(SplineTrack* track);

    Mode mode() const { return _mode; }
    // Percent mode, clamped to 0..1.
    void SetPercent(double percent);
    // Distance mode: world units from the track's start, clamped to the track.
    void SetDistance(float distance);
    double position() const { return _position; }  // the percent or the distance, by mode

    Vector2 motionOffset() const { return _motionOffset; }
    void SetMotionOffset(const Vector2& offset);
    bool alignToDirection() const { return _align; }
    void SetAlignToDirection(bool align);

    // Where the object was last placed: the track's point before the offset.
    const SplineSample& result() const { return _result; }

    // Places the object now. Without a track it stays where it is.
    void Rebuild();
    void Start() override { Rebuild(); }

    // The placement shared with SplineTracer: `sample` moved by `offset` in its side frame.
    static void Place(Transform& target, const SplineSample& sample, const Vector2& offset, bool align);

private:
    Ref<SplineTrack> _track;
    Mode _mode = Mode::Percent;
    double _position = 0;
    Vector2 _motionOffset{0, 0};
    bool _align = false;
    SplineSample _result;
};

}  // namespace bc
