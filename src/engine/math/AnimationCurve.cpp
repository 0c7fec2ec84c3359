#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <utility>

namespace bc {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, Interpolation interpolation)
    : _keys(std::move(keys)), _interpolation(interpolation)
{
    std::stable_sort(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1)
{
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}}, Interpolation::Linear);
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1)
{
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}}, Interpolation::Smooth);
}

float AnimationCurve::Evaluate(float t) const
{
    if (_keys.empty()) return 0;
    if (!(t > _keys.front().time)) return _keys.front().value;  // also NaN
    if (t >= _keys.back().time) return _keys.back().value;
    // The first key after t; the one before it starts the segment. Keys of equal time have
    // a segment of length 0 between them, which upper_bound never lands in.
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), t,
                                       [](float time, const Keyframe& key) { return time < key.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.time - a.time;
    const float s = (t - a.time) / span;
    if (_interpolation == Interpolation::Linear) return a.value + (b.value - a.value) * s;
    // Cubic Hermite: the tangents are slopes per unit of time, so they scale with the span.
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace bc
