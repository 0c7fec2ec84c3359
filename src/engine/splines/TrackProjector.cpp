#include "engine/splines/TrackProjector.h"

namespace bc {
namespace {
// The projected percent of a point beyond the end is exactly 1, but a vehicle that stops on
// the last chord lands a hair short of it in float arithmetic.
constexpr double EndTolerance = 1e-4;
}  // namespace

void TrackProjector::SetTrack(SplineTrack* track)
{
    if (_track == track) return;
    _track = track;
    _endReached = false;
    _result = {};
}

void TrackProjector::Rebuild()
{
    SplineTrack* track = _track.Get();
    if (!track) return;
    Transform* target = _target.Id().IsNone() ? &transform() : _target.Get();
    if (!target) return;
    // The last result is where the target was a step ago: the search starts there.
    _result = track->Project(target->position(), _result.percent);
    if (!_endReached && track->length() > 0 && _result.percent >= 1.0 - EndTolerance) {
        // Latched before raising, so a handler that projects again cannot raise it twice.
        _endReached = true;
        _onEndReached.Raise("TrackProjector.onEndReached");
    }
}

}  // namespace bc
