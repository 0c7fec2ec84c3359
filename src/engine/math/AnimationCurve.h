#pragma once
// A curve of keyframes, as an editor draws one: value over time, read with Evaluate(t). Between
// two keys the curve is a straight line (Linear) or a cubic through both keys with each key's
// tangents (Smooth; tangents of 0 ease out of one key and into the next). Before the first key
// it holds the first value and after the last key the last, so a sequence that overruns its
// time never reads past the curve.
//
//   AnimationCurve rise = AnimationCurve::EaseInOut(0, 0, 1, 1);
//   rise.Evaluate(0.5f);  // 0.5, and flat at both ends
#include <vector>

namespace bc {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at this key (value per unit of time)
    float outTangent = 0;  // slope leaving it
};

class AnimationCurve {
public:
    enum class Interpolation { Linear, Smooth };

    AnimationCurve() = default;
    // The keys are put in time order (keys of equal time keep theirs: the curve steps there).
    explicit AnimationCurve(std::vector<Keyframe> keys, Interpolation interpolation = Interpolation::Smooth);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // From (t0, v0) to (t1, v1), flat at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // 0 for a curve without keys. A NaN time reads the first key.
    float Evaluate(float t) const;

    const std::vector<Keyframe>& keys() const { return _keys; }
    Interpolation interpolation() const { return _interpolation; }

private:
    std::vector<Keyframe> _keys;
    Interpolation _interpolation = Interpolation::Smooth;
};

}  // namespace bc
