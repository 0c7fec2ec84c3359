#include "engine/splines/SplineTrack.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace bc {
namespace {

// Sampling density. The raw pass only measures arc length; the kept samples are what every
// query walks, so their spacing trades accuracy against Project's work. Caps keep a
// very long track from eating memory: its spacing then grows instead.
constexpr float RawSpacing = 0.02f;
constexpr int RawPerSegmentMin = 8;
constexpr int RawPerSegmentMax = 2048;
constexpr float SampleSpacing = 0.05f;
constexpr std::size_t MaxSamples = 20001;
// Chords per bounding sphere for Project: about a hundred runs on a level-sized track, each a
// couple of metres long, so a query measures a few runs instead of every chord.
constexpr std::size_t ChordsPerRun = 32;
// Inside a run that may hold the nearest chord, smaller spheres of a few chords each: the point
// is usually a metre or so off a track sampled every few centimetres, so most of a run near it
// still lies too far to matter.
constexpr std::size_t ChordsPerGroup = 4;
static_assert(ChordsPerRun % ChordsPerGroup == 0, "a run is made of whole groups");
constexpr std::size_t GroupsPerRun = ChordsPerRun / ChordsPerGroup;
// And above the runs, sections of a few runs each, so a query does not test every run's sphere
// on a long track either.
constexpr std::size_t RunsPerSection = 8;
// Points closer than this (local units) are one point: the centripetal knots would divide by 0.
constexpr float DuplicateDistance = 1e-5f;

// One curve piece between two control points, as a cubic in u ∈ [0, 1] (object-local space).
struct Cubic {
    Vector3 a, b, c, d;
    Vector3 Position(float u) const { return a + u * (b + u * (c + u * d)); }
    Vector3 Derivative(float u) const { return b + u * (2.0f * c + u * 3.0f * d); }
};

// Centripetal Catmull-Rom through p1..p2 with neighbours p0, p3, rewritten as a Hermite cubic:
// the tangents come from the non-uniform knot spacing sqrt(|chord|).
Cubic CentripetalSegment(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3)
{
    const float dt0 = std::sqrt(glm::length(p1 - p0));
    const float dt1 = std::sqrt(glm::length(p2 - p1));
    const float dt2 = std::sqrt(glm::length(p3 - p2));
    Vector3 m1 = (p1 - p0) / dt0 - (p2 - p0) / (dt0 + dt1) + (p2 - p1) / dt1;
    Vector3 m2 = (p2 - p1) / dt1 - (p3 - p1) / (dt1 + dt2) + (p3 - p2) / dt2;
    m1 *= dt1;
    m2 *= dt1;
    return {p1, m1, -3.0f * p1 + 3.0f * p2 - 2.0f * m1 - m2, 2.0f * p1 - 2.0f * p2 + m1 + m2};
}

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Up is the direction in the vertical plane through `forward` that is square to it and leans
// towards the world's up. A vertical forward has no such plane: the world's x axis stands in
// for the right-hand side then.
Vector3 UpFor(const Vector3& forward)
{
    Vector3 right = glm::cross(Vector3(0, 1, 0), forward);
    if (glm::dot(right, right) < 1e-12f) right = Vector3(1, 0, 0) - forward * forward.x;
    return glm::normalize(glm::cross(forward, glm::normalize(right)));
}

SplineSample MakeSample(const Vector3& position, Vector3 forward, double percent)
{
    const float len = glm::length(forward);
    forward = len > 1e-12f && std::isfinite(len) ? forward / len : Vector3(0, 0, 1);
    return {position, forward, UpFor(forward), percent};
}

double ClampPercent(double percent)
{
    if (!(percent >= 0.0)) return 0.0;  // also NaN
    return std::min(percent, 1.0);
}

}  // namespace

void SplineTrack::SetPoints(std::vector<Vector3> controlPoints)
{
    _points = std::move(controlPoints);
    _dirty = true;
}

std::size_t SplineTrack::sampleCount() const
{
    EnsureBuilt();
    return _samples.size();
}

void SplineTrack::EnsureBuilt() const
{
    if (_dirty || transform().localToWorldMatrix() != _builtFor) Rebuild();
}

struct SplineTrack::ReusableSamples {
    std::vector<Vector3> points;
    Matrix4 pose{1.0f};
    std::size_t notFinite = 0;
    std::vector<Vector3> samples;
    std::vector<Vector3> tangents;
    std::vector<float> cumulative;
    std::vector<ChordRun> runs;
    std::vector<ChordRun> groups;
    std::vector<ChordRun> sections;
};

namespace {
// Enough for a level with a ground piece per solid stretch between its gaps, and its retries.
constexpr std::size_t ReusableTracks = 16;
}  // namespace

// Newest last. Only the main thread builds scenes and samples tracks (a background load
// prepares content, never objects), so it needs no lock.
struct SplineTrack::ReuseStore {
    std::vector<ReusableSamples> entries;
};

SplineTrack::ReuseStore& SplineTrack::TheReuseStore()
{
    static ReuseStore* store = new ReuseStore();  // never destroyed: tracks may be rebuilt at exit
    return *store;
}

bool SplineTrack::TakeReusable(std::size_t& notFinite) const
{
    const ReuseStore& store = TheReuseStore();
    const ReusableSamples* found = nullptr;
    for (auto it = store.entries.rbegin(); it != store.entries.rend() && !found; ++it)
        // Exact comparison: a point or pose a hair off samples differently.
        if (it->pose == _builtFor && it->points == _points) found = &*it;
    if (!found) return false;
    notFinite = found->notFinite;
    _samples = found->samples;
    _tangents = found->tangents;
    _cumulative = found->cumulative;
    _runs = found->runs;
    _groups = found->groups;
    _sections = found->sections;
    return true;
}

void SplineTrack::KeepForReuse(std::size_t notFinite) const
{
    ReuseStore& store = TheReuseStore();
    if (store.entries.size() >= ReusableTracks) store.entries.erase(store.entries.begin());
    store.entries.push_back({_points, _builtFor, notFinite, _samples, _tangents, _cumulative, _runs, _groups, _sections});
}

void SplineTrack::Rebuild() const
{
    const bool newPoints = _dirty;
    _dirty = false;
    _builtFor = transform().localToWorldMatrix();
    if (std::size_t reusedNotFinite = 0; TakeReusable(reusedNotFinite)) {
        if (reusedNotFinite > 0 && newPoints)
            Log::Warn("SplineTrack on '{}': ignored {} point(s) that are not finite", gameObject().name(), reusedNotFinite);
        return;
    }
    _samples.clear();
    _tangents.clear();
    _cumulative.clear();
    _runs.clear();
    _groups.clear();
    _sections.clear();

    std::vector<Vector3> pts;
    pts.reserve(_points.size());
    std::size_t notFinite = 0;
    for (const Vector3& p : _points) {
        if (!IsFinite(p)) {
            ++notFinite;
            continue;
        }
        // A repeated point adds nothing to the curve; keeping it would divide by zero.
        if (!pts.empty() && glm::length(p - pts.back()) < DuplicateDistance) continue;
        pts.push_back(p);
    }
    if (notFinite > 0 && newPoints)
        Log::Warn("SplineTrack on '{}': ignored {} point(s) that are not finite", gameObject().name(), notFinite);

    const Matrix4& m = _builtFor;
    const glm::mat3 linear(m);
    auto toWorld = [&](const Vector3& p) { return Vector3(m * Vector4(p, 1.0f)); };

    if (pts.size() < 2) {
        _samples.push_back(pts.empty() ? transform().position() : toWorld(pts.front()));
        _tangents.push_back(transform().forward());
        _cumulative.push_back(0.0f);
        return;
    }

    const std::size_t n = pts.size();
    std::vector<Cubic> segments;
    segments.reserve(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // Beyond the ends the curve continues the end chords, so the ends are not bent.
        const Vector3 p0 = i > 0 ? pts[i - 1] : 2.0f * pts[0] - pts[1];
        const Vector3 p3 = i + 2 < n ? pts[i + 2] : 2.0f * pts[n - 1] - pts[n - 2];
        segments.push_back(CentripetalSegment(p0, pts[i], pts[i + 1], p3));
    }

    // Raw pass: arc length against the global parameter t = segment + u. The step counts come
    // first, so the raw arrays (thousands of entries on a level) are sized once.
    std::vector<int> rawSteps(segments.size());
    std::size_t rawCount = 1;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const float chord = glm::length(toWorld(pts[i + 1]) - toWorld(pts[i]));
        // A bent piece is longer than its chord; the floor of raw steps covers that.
        rawSteps[i] = std::clamp(static_cast<int>(std::ceil(chord / RawSpacing)), RawPerSegmentMin, RawPerSegmentMax);
        rawCount += static_cast<std::size_t>(rawSteps[i]);
    }
    std::vector<float> rawT;
    std::vector<float> rawS;
    rawT.reserve(rawCount);
    rawS.reserve(rawCount);
    rawT.push_back(0.0f);
    rawS.push_back(0.0f);
    Vector3 previous = toWorld(segments[0].Position(0.0f));
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const int steps = rawSteps[i];
        for (int k = 1; k <= steps; ++k) {
            const float u = static_cast<float>(k) / static_cast<float>(steps);
            const Vector3 p = toWorld(segments[i].Position(u));
            rawS.push_back(rawS.back() + glm::length(p - previous));
            rawT.push_back(static_cast<float>(i) + u);
            previous = p;
        }
    }

    // Kept samples, evenly spaced in arc length, placed on the curve itself (not on the raw
    // polyline) so the chords stay close to it.
    const float total = rawS.back();
    const std::size_t count = std::clamp<std::size_t>(static_cast<std::size_t>(std::ceil(total / SampleSpacing)) + 1, 2, MaxSamples);
    const float step = total / static_cast<float>(count - 1);
    _samples.reserve(count);
    _tangents.reserve(count);
    std::size_t raw = 0;
    const float lastT = static_cast<float>(segments.size());
    for (std::size_t k = 0; k < count; ++k) {
        float t = lastT;
        if (k + 1 < count) {
            const float s = step * static_cast<float>(k);
            while (raw + 2 < rawS.size() && rawS[raw + 1] < s) ++raw;
            const float span = rawS[raw + 1] - rawS[raw];
            const float f = span > 0 ? std::clamp((s - rawS[raw]) / span, 0.0f, 1.0f) : 0.0f;
            t = rawT[raw] + f * (rawT[raw + 1] - rawT[raw]);
        }
        const std::size_t seg = std::min(static_cast<std::size_t>(t), segments.size() - 1);
        const float u = t - static_cast<float>(seg);
        _samples.push_back(toWorld(segments[seg].Position(u)));
        _tangents.push_back(linear * segments[seg].Derivative(u));
    }

    _cumulative.reserve(count);
    _cumulative.push_back(0.0f);
    for (std::size_t k = 1; k < count; ++k)
        _cumulative.push_back(_cumulative.back() + glm::length(_samples[k] - _samples[k - 1]));
    // A tangent can only vanish where the curve stops, which a centripetal curve through
    // distinct points does not; still, fall back on the chord rather than hand out NaN.
    for (std::size_t k = 0; k < count; ++k) {
        if (glm::dot(_tangents[k], _tangents[k]) > 1e-12f) continue;
        _tangents[k] = k + 1 < count ? _samples[k + 1] - _samples[k] : _samples[k] - _samples[k - 1];
    }

    // A chord lies inside any sphere holding both its ends. The radius is a little generous so
    // that float rounding never leaves the nearest chord outside its run's bound.
    const auto boundChords = [&](std::size_t chords, bool tight, std::vector<ChordRun>& out) {
        for (std::size_t first = 0; first + 1 < count; first += chords) {
            const std::size_t last = std::min(first + chords, count - 1);  // last sample used
            Vector3 lo = _samples[first], hi = _samples[first];
            for (std::size_t k = first + 1; k <= last; ++k) {
                lo = glm::min(lo, _samples[k]);
                hi = glm::max(hi, _samples[k]);
            }
            const Vector3 center = 0.5f * (lo + hi);
            // Half the box's diagonal holds the box; measuring every sample fits closer, which
            // is worth its cost only for the long runs, whose curved stretches fill a box poorly.
            float radius = 0;
            if (tight)
                for (std::size_t k = first; k <= last; ++k) radius = std::max(radius, glm::distance(center, _samples[k]));
            else
                radius = 0.5f * glm::length(hi - lo);
            out.push_back({center, radius * (1.0f + 1e-5f) + 1e-4f * (1.0f + glm::length(center))});
        }
    };
    boundChords(ChordsPerRun, true, _runs);
    boundChords(ChordsPerGroup, false, _groups);
    boundChords(ChordsPerRun * RunsPerSection, false, _sections);
    KeepForReuse(notFinite);
}

float SplineTrack::length() const
{
    EnsureBuilt();
    return _cumulative.back();
}

SplineSample SplineTrack::SampleAt(std::size_t segment, float along) const
{
    const float total = _cumulative.back();
    const Vector3 position = glm::mix(_samples[segment], _samples[segment + 1], along);
    Vector3 forward = glm::normalize(_tangents[segment]) * (1.0f - along) + glm::normalize(_tangents[segment + 1]) * along;
    if (glm::dot(forward, forward) < 1e-12f) forward = _samples[segment + 1] - _samples[segment];
    const double distance = static_cast<double>(_cumulative[segment]) +
                            static_cast<double>(along) * static_cast<double>(_cumulative[segment + 1] - _cumulative[segment]);
    return MakeSample(position, forward, ClampPercent(distance / static_cast<double>(total)));
}

SplineSample SplineTrack::Degenerate() const { return MakeSample(_samples.front(), _tangents.front(), 0.0); }

SplineSample SplineTrack::Evaluate(double percent) const
{
    EnsureBuilt();
    if (_samples.size() < 2) return Degenerate();
    percent = ClampPercent(percent);
    const double total = static_cast<double>(_cumulative.back());
    const float distance = static_cast<float>(percent * total);
    // The segment whose end lies at or beyond the distance.
    auto it = std::lower_bound(_cumulative.begin() + 1, _cumulative.end() - 1, distance);
    const std::size_t segment = static_cast<std::size_t>(it - _cumulative.begin()) - 1;
    const float span = _cumulative[segment + 1] - _cumulative[segment];
    const float along = span > 0 ? std::clamp((distance - _cumulative[segment]) / span, 0.0f, 1.0f) : 0.0f;
    SplineSample sample = SampleAt(segment, along);
    sample.percent = percent;  // exactly what was asked, not a rounded copy
    return sample;
}

double SplineTrack::Travel(float distance) const
{
    const float total = length();
    if (total <= 0 || !(distance > 0)) return 0.0;
    return ClampPercent(static_cast<double>(distance) / static_cast<double>(total));
}

SplineSample SplineTrack::Project(const Vector3& worldPoint) const
{
    EnsureBuilt();
    if (_samples.size() < 2 || !IsFinite(worldPoint)) return _samples.size() < 2 ? Degenerate() : Evaluate(0.0);
    // Without a hint, the run whose sphere comes nearest the point goes first.
    std::size_t nearest = 0;
    float nearestGap = std::numeric_limits<float>::max();
    for (std::size_t r = 0; r < _runs.size(); ++r) {
        const float g = glm::distance(worldPoint, _runs[r].center) - _runs[r].radius;
        if (g < nearestGap) {
            nearestGap = g;
            nearest = r;
        }
    }
    return ProjectFrom(worldPoint, nearest * GroupsPerRun);
}

SplineSample SplineTrack::Project(const Vector3& worldPoint, double hintPercent) const
{
    EnsureBuilt();
    if (_samples.size() < 2 || !IsFinite(worldPoint)) return _samples.size() < 2 ? Degenerate() : Evaluate(0.0);
    const float distance = static_cast<float>(ClampPercent(hintPercent) * static_cast<double>(_cumulative.back()));
    const auto it = std::lower_bound(_cumulative.begin() + 1, _cumulative.end() - 1, distance);
    const std::size_t segment = static_cast<std::size_t>(it - _cumulative.begin()) - 1;
    return ProjectFrom(worldPoint, std::min(segment / ChordsPerGroup, _groups.size() - 1));
}

SplineSample SplineTrack::ProjectFrom(const Vector3& worldPoint, std::size_t firstGroup) const
{
    // Every chord counts, not only the nearest sample's two: a track that doubles back passes
    // close to itself, and the nearest chord is what the caller means. After the first group, a
    // section, run or group whose sphere lies farther than the best chord so far cannot hold a
    // nearer one. Ties go to the earlier chord, as in a scan from the start, so the first group changes
    // nothing but the time taken.
    std::size_t best = 0;
    float bestAlong = 0;
    float bestDistance = std::numeric_limits<float>::max();
    const auto scanGroup = [&](std::size_t group) {
        const std::size_t first = group * ChordsPerGroup;
        const std::size_t end = std::min(first + ChordsPerGroup, _samples.size() - 1);
        for (std::size_t k = first; k < end; ++k) {
            const Vector3 a = _samples[k];
            const Vector3 ab = _samples[k + 1] - a;
            const float lengthSq = glm::dot(ab, ab);
            const float along = lengthSq > 0 ? std::clamp(glm::dot(worldPoint - a, ab) / lengthSq, 0.0f, 1.0f) : 0.0f;
            const Vector3 offset = worldPoint - (a + ab * along);
            const float distanceSq = glm::dot(offset, offset);
            if (distanceSq < bestDistance || (distanceSq == bestDistance && k < best)) {
                bestDistance = distanceSq;
                best = k;
                bestAlong = along;
            }
        }
    };
    scanGroup(firstGroup);
    // A sphere is skipped when its centre lies beyond (best + radius + slack), compared squared
    // so the test needs no root per sphere. The slack covers the rounding of both distances far
    // from the origin.
    const float slack = 1e-4f * (1.0f + glm::length(worldPoint));
    float reach = std::sqrt(bestDistance) + slack;
    const auto beyondReach = [&](const ChordRun& sphere) {
        const Vector3 d = worldPoint - sphere.center;
        const float limit = reach + sphere.radius;
        return glm::dot(d, d) > limit * limit;
    };
    for (std::size_t s = 0; s < _sections.size(); ++s) {
        if (beyondReach(_sections[s])) continue;
        const std::size_t runEnd = std::min((s + 1) * RunsPerSection, _runs.size());
        for (std::size_t r = s * RunsPerSection; r < runEnd; ++r) {
            if (beyondReach(_runs[r])) continue;
            const std::size_t groupEnd = std::min((r + 1) * GroupsPerRun, _groups.size());
            for (std::size_t g = r * GroupsPerRun; g < groupEnd; ++g) {
                if (g == firstGroup || beyondReach(_groups[g])) continue;
                scanGroup(g);
                reach = std::sqrt(bestDistance) + slack;
            }
        }
    }
    return SampleAt(best, bestAlong);
}

}  // namespace bc
