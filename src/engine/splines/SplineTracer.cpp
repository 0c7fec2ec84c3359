/*
 * Update advances the distance, places the object there and raises the end event when the distance
 * reaches the track's length. From then on Update returns early until SetTrack receives a
 * different track.
 */
#include "engine/splines/SplineTracer.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/splines/SplinePositioner.h"

namespace bc {

void SplineTracer::SetTrack(SplineTrack* track)
{
    if (_track == track) return;
    _track = track;
    _distance = 0;
    _endReached = false;
    Place();
}

void SplineTracer::SetDistance(float distance)
{
    _distance = std::max(0.0f, distance);
    Place();
}

void SplineTracer::Update()
{
    SplineTrack* track = _track.Get();
    if (!track || _endReached) return;
    // With length 10, distance 9.5, speed 20 and a delta of 0.05, 10.5 is cut to 10, so the end
    // test below holds.
    _distance = std::min(track->length(), _distance + std::max(0.0f, _speed) * Time::deltaTime());
    Place();
    if (_distance >= track->length()) {
        // Latched before raising, so a handler cannot see it reached twice.
        _endReached = true;
        _onEndReached.Raise("SplineTracer.onEndReached");
    }
}

void SplineTracer::Place()
{
    const SplineTrack* track = _track.Get();
    if (!track) return;
    _result = track->Evaluate(track->Travel(_distance));
    SplinePositioner::Place(transform(), _result, _motionOffset, _align);
}

}  // namespace bc
