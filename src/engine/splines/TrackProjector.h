#pragma once
// Follows an object along a track: every physics step (and on demand) it projects the object's
// position onto the track and keeps the closest point, the track's direction there and the
// completion percent. It says once when the end of the track is reached.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/splines/SplineTrack.h"

namespace bc {

class TrackProjector final : public Component {
public:
    SplineTrack* track() const { return _track.Get(); }
    // Following a different track starts a new journey: its end may be reported again.
    void SetTrack(SplineTrack* track);
    // The object whose position is projected; this object when unset. A target that has been
    // destroyed is not replaced by this object: the last result stays.
    void SetProjectTarget(Transform* target) { _target = target; }

    const SplineSample& result() const { return _result; }
    double percent() const { return _result.percent; }
    // Raised once, in the step in which the percent first reaches 1 (within a small tolerance).
    Event<>& onEndReached() { return _onEndReached; }

    // Project now. Without a track (or with a destroyed target) the last result stays.
    void Rebuild();
    void FixedUpdate() override { Rebuild(); }
    void Start() override { Rebuild(); }

private:
    Ref<SplineTrack> _track;
    Ref<Transform> _target;
    SplineSample _result;
    bool _endReached = false;  // latched: the end is reported once per track
    Event<> _onEndReached;
};

}  // namespace bc
