#pragma once
// Follows an object along a track: every physics step (and on demand) it projects the object's
// position onto the track and keeps the closest point, the track's direction there and the
// completion percent. It says once when the end of the track is reached.
//
// It also raises the track's triggers: a trigger fires when a projection moves the percent
// forward from below its percent to at or beyond it. Moving backwards fires nothing, and each
// trigger fires at most once per journey (until the projector follows another track or
// ResetTriggers is called): a vehicle rocking back and forth across a mark would otherwise
// raise it again and again. The first projection of a journey only finds the start, so a
// vehicle placed beyond a trigger has not passed it. Several triggers passed in one step fire
// in track order.
#include <vector>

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
    // Lets every trigger of the track fire again on its next forward pass.
    void ResetTriggers() { _fired.clear(); }
    void FixedUpdate() override { Rebuild(); }
    void Start() override { Rebuild(); }

private:
    Ref<SplineTrack> _track;
    Ref<Transform> _target;
    SplineSample _result;
    void RaiseTriggers(SplineTrack& track, double from, double to);

    bool _endReached = false;  // latched: the end is reported once per track
    bool _hasResult = false;   // a projection of this journey was made
    std::vector<std::vector<bool>> _fired;  // per group, per trigger: fired this journey
    Event<> _onEndReached;
};

}  // namespace bc
