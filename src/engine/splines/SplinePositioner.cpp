/*
 * Setters store their value and end in Rebuild, which turns mode and position into a percent,
 * samples the track there and hands the sample to Place. Without a track Rebuild returns early,
 * but the settings are kept and apply once SetTrack supplies one.
 */
#include "engine/splines/SplinePositioner.h"

#include <algorithm>

namespace bc {

void SplinePositioner::SetTrack(SplineTrack* track)
{
    _track = track;
    Rebuild();
}

void SplinePositioner::SetPercent(double percent)
{
    _mode = Mode::Percent;
    _position = std::clamp(percent, 0.0, 1.0);
    Rebuild();
}

void SplinePositioner::SetDistance(float distance)
{
    // Clamped when placed, not here: the track may still grow or move.
    _mode = Mode::Distance;
    _position = std::max(0.0f, distance);
    Rebuild();
}

void SplinePositioner::SetMotionOffset(const Vector2& offset)
{
    _motionOffset = offset;
    Rebuild();
}

void SplinePositioner::SetAlignToDirection(bool align)
{
    _align = align;
    Rebuild();
}

void SplinePositioner::Rebuild()
{
    const SplineTrack* track = _track.Get();
    if (!track) return;
    // A distance of 30 on a track of length 20 gives 1.0; if the track grows to 40, the next
    // Rebuild gives 0.75.
    const double percent = _mode == Mode::Percent ? _position : track->Travel(static_cast<float>(_position));
    _result = track->Evaluate(percent);
    Place(transform(), _result, _motionOffset, _align);
}

void SplinePositioner::Place(Transform& target, const SplineSample& sample, const Vector2& offset, bool align)
{
    // Left-handed with +z forward and +y up: up × forward is +x, the track's right.
    const Vector3 right = glm::normalize(glm::cross(sample.up, sample.forward));
    const Vector3 position = sample.position + right * offset.x + sample.up * offset.y;
    // Without align the rotation is not written, so turning align off keeps the last one.
    if (align)
        target.SetPositionAndRotation(position, glm::quatLookAtLH(sample.forward, sample.up));
    else
        target.SetPosition(position);
}

}  // namespace bc
