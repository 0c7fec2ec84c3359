#pragma once
// A track through control points: a smooth curve (through every point) sampled by arc length,
// so percent and distance along it are uniform. Lives on an object; its points are in that
// object's local space and evaluated in world space.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace bc {

struct SplineSample {
    Vector3 position{0, 0, 0};
    Vector3 forward{0, 0, 1};  // unit tangent, in the direction of travel
    Vector3 up{0, 1, 0};       // unit, perpendicular to forward, in the vertical plane
    double percent = 0;        // 0 at the start, 1 at the end
};

class SplineTrack final : public Component {
public:
    void SetPoints(std::vector<Vector3> controlPoints);
    const std::vector<Vector3>& points() const { return _points; }

    float length() const;  // world units
    SplineSample Evaluate(double percent) const;
    // Percent of the point `distance` world units from the start (clamped to the track).
    double Travel(float distance) const;
    // The closest point of the track to `worldPoint`.
    SplineSample Project(const Vector3& worldPoint) const;

private:
    void Rebuild() const;
    std::vector<Vector3> _points;
    mutable std::vector<Vector3> _samples;      // world positions, evenly spaced in arc length
    mutable std::vector<float> _cumulative;     // arc length at each sample
    mutable bool _dirty = true;
};

}  // namespace bc
