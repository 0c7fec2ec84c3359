#pragma once
// A track through control points: a smooth curve (through every point) sampled by arc length,
// so percent and distance along it are uniform. Lives on an object; its points are in that
// object's local space and evaluated in world space.
//
// The curve is a centripetal Catmull-Rom spline: unlike the uniform kind it never overshoots
// into loops or cusps where neighbouring points are unevenly spaced (a 22-unit straight followed
// by a 2-unit bump is normal in our levels). The ends continue the first and last chords, so
// two points make a straight line. Fewer than two distinct points make a degenerate track of
// length 0 that sits at the single point (or at the object's position when there is none).
#include <deque>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/splines/TriggerGroup.h"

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
    // The closest point of the track to `worldPoint`. Exactly the nearest chord of all, also
    // where the track passes close to itself; chunks of chords that cannot hold it are skipped.
    SplineSample Project(const Vector3& worldPoint) const;
    // The same answer, found sooner when the point is near `hintPercent` (say the last result
    // of a point that moves along the track): the search starts there.
    SplineSample Project(const Vector3& worldPoint, double hintPercent) const;

    // Samples are cached in world space; they are rebuilt after SetPoints or when the object
    // has moved. Rebuilding now (as a level does once it is placed) keeps the first step cheap;
    // samples already made for this pose are kept, they would come out the same.
    void RebuildSamples() const { EnsureBuilt(); }
    std::size_t sampleCount() const;

    // Trigger groups along the track, raised by the projectors that follow it. A deque, so
    // adding a group never moves the triggers others have subscribed to.
    TriggerGroup& AddTriggerGroup(std::string name = {}) { return _triggerGroups.emplace_back(std::move(name)); }
    std::size_t triggerGroupCount() const { return _triggerGroups.size(); }
    TriggerGroup& triggerGroup(std::size_t index) { return _triggerGroups.at(index); }

private:
    void Rebuild() const;
    void EnsureBuilt() const;
    SplineSample SampleAt(std::size_t segment, float along) const;
    SplineSample Degenerate() const;
    SplineSample ProjectFrom(const Vector3& worldPoint, std::size_t firstGroup) const;
    std::vector<Vector3> _points;
    mutable std::vector<Vector3> _samples;      // world positions, evenly spaced in arc length
    mutable std::vector<Vector3> _tangents;     // unit world tangent at each sample
    mutable std::vector<float> _cumulative;     // arc length at each sample
    // Bounding spheres of chords at three sizes, each made of whole ones of the next: sections
    // of runs, runs, and groups of a few chords, so Project measures only the chords near the
    // point and tests few spheres to find them.
    struct ChordRun {
        Vector3 center;
        float radius;
    };
    mutable std::vector<ChordRun> _runs;
    mutable std::vector<ChordRun> _groups;
    mutable std::vector<ChordRun> _sections;
    // Every attempt at a level is a new load that builds its track again from the same points at
    // the same pose: the samples of the last few tracks made are kept for the process and copied
    // out instead of sampled again. Only for exactly the same points and pose.
    struct ReusableSamples;
    struct ReuseStore;
    static ReuseStore& TheReuseStore();
    bool TakeReusable(std::size_t& notFinite) const;
    void KeepForReuse(std::size_t notFinite) const;
    mutable Matrix4 _builtFor{1.0f};            // object pose the samples were made with
    mutable bool _dirty = true;
    std::deque<TriggerGroup> _triggerGroups;
};

}  // namespace bc
