#include "engine/splines/TrackProjector.h"

#include <algorithm>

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
    _hasResult = false;
    _fired.clear();
    _result = {};
}

void TrackProjector::Rebuild()
{
    SplineTrack* track = _track.Get();
    if (!track) return;
    Transform* target = _target.Handle().IsNone() ? &transform() : _target.Get();
    if (!target) return;
    // The last result is where the target was a step ago: the search starts there.
    const double previous = _result.percent;
    const bool hadResult = _hasResult;
    _result = track->Project(target->position(), _result.percent);
    _hasResult = true;
    if (hadResult && _result.percent > previous) {
        RaiseTriggers(*track, previous, _result.percent);
        // A trigger handler may have switched tracks or destroyed the track.
        if (_track.Get() != track) return;
    }
    if (!_endReached && track->length() > 0 && _result.percent >= 1.0 - EndTolerance) {
        // Latched before raising, so a handler that projects again cannot raise it twice.
        _endReached = true;
        _onEndReached.Raise("TrackProjector.onEndReached");
    }
}

void TrackProjector::RaiseTriggers(SplineTrack& track, double from, double to)
{
    struct Crossed {
        double percent;
        std::size_t group, index;
    };
    std::vector<Crossed> crossed;
    if (_fired.size() < track.triggerGroupCount()) _fired.resize(track.triggerGroupCount());
    for (std::size_t g = 0; g < track.triggerGroupCount(); ++g) {
        TriggerGroup& group = track.triggerGroup(g);
        if (_fired[g].size() < group.triggerCount()) _fired[g].resize(group.triggerCount(), false);
        for (std::size_t i = 0; i < group.triggerCount(); ++i) {
            const double p = group.trigger(i).percent;
            if (!_fired[g][i] && from < p && p <= to) crossed.push_back({p, g, i});
        }
    }
    std::stable_sort(crossed.begin(), crossed.end(), [](const Crossed& a, const Crossed& b) { return a.percent < b.percent; });
    for (const Crossed& c : crossed) {
        // A handler may have switched tracks (resetting the marks) or destroyed this one.
        if (_track.Get() != &track) return;
        if (c.group >= _fired.size() || c.index >= _fired[c.group].size() || _fired[c.group][c.index]) continue;
        // Marked before raising, so a handler that projects again cannot raise it twice.
        _fired[c.group][c.index] = true;
        track.triggerGroup(c.group).trigger(c.index).onCross.Raise("SplineTrigger.onCross");
    }
}

}  // namespace bc
