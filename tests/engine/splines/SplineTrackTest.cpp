// The track curve: through its points, uniform in arc length, projection and degenerate input.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/splines/SplineTrack.h"

namespace bc {
namespace {

// The game's track is given as (z, y) pairs along the ground.
std::vector<Vector3> SideView(std::initializer_list<Vector2> zy)
{
    std::vector<Vector3> out;
    // The first component becomes z and the second y, with x left at 0: {14, 0.6f} turns into (0,
    // 0.6, 14).
    for (const Vector2& p : zy) out.emplace_back(0, p.y, p.x);
    return out;
}

// The points are in the track object's own space; position and euler then place that object in the
// world and default to no placement. The name becomes part of the test's name for parameterised
// tests, so there it must be unique and made of letters and digits.
struct TrackCase {
    std::string name;
    std::vector<Vector3> points;
    Vector3 position{0, 0, 0};
    Vector3 euler{0, 0, 0};
};

// Builds a new list on each call. The parameterised suite takes it as it is, and the projection
// test adds its own cases to its copy.
std::vector<TrackCase> Tracks()
{
    return {
        {"Straight", {{0, 0, 0}, {0, 0, 10}}},
        {"GameTrack",
         SideView({{-14, 0.5f}, {8, 0.5f}, {14, 0.6f}, {24, 3.0f}, {30, 3.6f}, {36, 3.6f}, {39, 4.3f}, {42, 3.6f},
                   {50, 3.6f}, {55, 4.6f}, {57, 4.9f}, {59, 3.2f}, {62, 2.6f}, {80, 2.6f}, {120, 2.6f}})},
        // Very uneven spacing and a sharp turn: where a uniform curve would loop.
        {"UnevenSpacing", SideView({{0, 0}, {20, 0}, {21, 1}, {22, 0}, {40, 0}})},
        {"PlacedObject", SideView({{0, 0}, {5, 1}, {10, 0}}), {3, 2, 50}, {0, 30, 0}},
    };
}

class SplineTrackTest : public ::testing::TestWithParam<TrackCase> {
protected:
    // Sets the pose before the points. Expected positions must therefore be mapped through the
    // object's transform, as the points stay local.
    SplineTrack& Make(const TrackCase& c)
    {
        GameObject& object = scene.CreateGameObject("Track");
        object.transform().SetPosition(c.position);
        object.transform().SetEulerAngles(c.euler);
        SplineTrack& track = object.AddComponent<SplineTrack>();
        track.SetPoints(c.points);
        return track;
    }
    // googletest makes a new fixture object for each test, so tracks do not carry over from one
    // case to the next through the scene.
    Scene scene{"t", 0};
};

TEST_P(SplineTrackTest, RunsThroughEveryPointUniformlyInArcLength)
{
    const TrackCase& c = GetParam();
    SplineTrack& track = Make(c);
    const Transform& t = track.transform();
    const float length = track.length();
    ASSERT_GT(length, 0);

    // The ends are compared in world space, which is why the local points go through
    // TransformPoint first.
    EXPECT_LT(glm::distance(track.Evaluate(0).position, t.TransformPoint(c.points.front())), 1e-3f);
    EXPECT_LT(glm::distance(track.Evaluate(1).position, t.TransformPoint(c.points.back())), 1e-3f);
    // An interpolating curve: every control point lies on it, in order.
    double previous = -1;
    // The strict comparison with the previous percent checks the order. Starting at -1 lets the
    // first point pass with percent 0.
    for (const Vector3& p : c.points) {
        const SplineSample s = track.Project(t.TransformPoint(p));
        EXPECT_LT(glm::distance(s.position, t.TransformPoint(p)), 2e-3f);
        EXPECT_GT(s.percent, previous);
        previous = s.percent;
    }

    constexpr int Steps = 400;
    float walked = 0;
    for (int i = 1; i <= Steps; ++i) {
        const double p0 = double(i - 1) / Steps, p1 = double(i) / Steps;
        const SplineSample a = track.Evaluate(p0), b = track.Evaluate(p1);
        // The straight distance between two neighbours 1/400 of the percent range apart. If
        // percent is uniform in arc length, each one is close to length / 400 whatever the spacing
        // of the control points; 1% leaves room for chords cutting across bends.
        const float step = glm::distance(a.position, b.position);
        walked += step;
        EXPECT_NEAR(step, length / Steps, 0.01f * length / Steps) << "percent " << p0;

        const double e = 1e-4;
        // Direction of travel measured from positions alone, as a reference for the reported
        // forward. The upper sample is capped at 1, so the last step uses a one-sided difference;
        // the lower one needs no cap, as p1 is at least 1/400 = 0.0025, well above e.
        const Vector3 travel = glm::normalize(track.Evaluate(std::min(p1 + e, 1.0)).position - track.Evaluate(p1 - e).position);
        EXPECT_NEAR(glm::length(b.forward), 1, 1e-4f);
        // A dot product of 0.995 between unit vectors is an angle of just under 6 degrees.
        EXPECT_GT(glm::dot(b.forward, travel), 0.995f) << "percent " << p1;
        EXPECT_NEAR(glm::length(b.up), 1, 1e-4f);
        EXPECT_NEAR(glm::dot(b.up, b.forward), 0, 1e-4f);
        // In the vertical plane through forward, on the upper side.
        EXPECT_NEAR(glm::dot(b.up, glm::normalize(glm::cross(Vector3(0, 1, 0), b.forward))), 0, 1e-4f);
        // The two dot products above would also hold for a vector pointing straight the other way,
        // so the sign settles which side is up.
        EXPECT_GT(b.up.y, 0);
    }
    // Chords can fall short of the arc but not exceed it beyond rounding. Their sum checks that
    // length() is the length of the curve Evaluate really follows.
    EXPECT_NEAR(walked, length, 0.001f * length);

    for (double q : {0.0, 0.1, 0.37, 0.5, 0.93, 1.0}) {
        // Travel turns a distance from the start into a percent, so q times the length must come
        // back as q. The tolerance allows for the distance being a float.
        EXPECT_NEAR(track.Travel(static_cast<float>(q) * length), q, 1e-5);
        const SplineSample on = track.Evaluate(q);
        EXPECT_NEAR(on.percent, q, 1e-12);
        // Round trip: a point taken from the curve must project back to the percent it came from.
        const SplineSample back = track.Project(on.position);
        EXPECT_NEAR(back.percent, q, 1e-4);
        EXPECT_LT(glm::distance(back.position, on.position), 1e-3f);
    }
    // Out-of-range input is clamped, and the sample reports the clamped percent rather than the
    // one asked for. NaN counts as the start; it needs its own case because it fails ordinary
    // range comparisons.
    EXPECT_EQ(track.Travel(-5), 0);
    EXPECT_EQ(track.Travel(length * 3), 1);
    EXPECT_EQ(track.Evaluate(-1).percent, 0);
    EXPECT_EQ(track.Evaluate(2).percent, 1);
    EXPECT_EQ(track.Evaluate(std::numeric_limits<double>::quiet_NaN()).percent, 0);
}

INSTANTIATE_TEST_SUITE_P(Tracks, SplineTrackTest, ::testing::ValuesIn(Tracks()),
                         [](const auto& param) { return param.param.name; });

// Project skips the parts of the track that cannot be nearest; it must still find the nearest
// point of all, wherever its search starts, most of all where the track doubles back past itself and far from the origin,
// where rounding is coarse. The track's own points, walked densely, are the reference.
TEST(SplineTrackProjectTest, FindsTheNearestPointOfTheWholeTrack)
{
    std::vector<TrackCase> cases = Tracks();
    // The two long legs run 3 units apart, and the test points lie up to 3 units off the track on
    // each axis. A point taken beside one leg can therefore be nearest to the other, where a
    // search that settles for a local minimum gives the wrong answer.
    cases.push_back({"Hairpin", {{0, 0, 0}, {0, 0, 20}, {1.5f, 0, 21.5f}, {3, 0, 20}, {3, 0, 0}, {6, 0, 0}}});
    // At a coordinate near 20000 neighbouring floats are about 0.002 apart, so a bound used to
    // skip parts of the track has to allow for rounding.
    cases.push_back({"FarAway", SideView({{0, 0}, {30, 2}, {60, 0}}), {5000, -3000, 20000}, {0, 10, 0}});
    for (const TrackCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene("t", 0);
        GameObject& object = scene.CreateGameObject("Track");
        object.transform().SetPosition(c.position);
        object.transform().SetEulerAngles(c.euler);
        SplineTrack& track = object.AddComponent<SplineTrack>();
        track.SetPoints(c.points);
        // Eight steps for each sample the track holds, so the reference walk is finer than the
        // track's own sampling.
        const int walk = static_cast<int>(track.sampleCount()) * 8;
        std::vector<Vector3> dense;
        for (int i = 0; i <= walk; ++i) dense.push_back(track.Evaluate(double(i) / walk).position);
        // A fixed seed gives the same points on each run, so a failure named by its point index
        // can be repeated.
        unsigned seed = 12345;
        const auto next = [&] {
            // Unsigned arithmetic wraps, which is well defined. The shift keeps 24 bits, which a
            // float holds exactly, and the scaling maps them to the range from -1 up to but not
            // including 1.
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
        };
        for (int i = 0; i < 40; ++i) {
            // Near the track, up to a few metres off it in any direction.
            const Vector3 point = track.Evaluate(0.5 + 0.5 * next()).position + 3.0f * Vector3(next(), next(), next());
            float nearest = std::numeric_limits<float>::max();
            // Brute force over the walked points, with none skipped, so the reference cannot share
            // a mistake in how Project narrows its search.
            for (const Vector3& d : dense) nearest = std::min(nearest, glm::distance(point, d));
            const SplineSample s = track.Project(point);
            // Grows with the distance from the origin, as float spacing does: about 0.001 near it,
            // and about 0.022 for the FarAway case, whose points lie some 20800 units out.
            const float tolerance = 1e-3f + 1e-6f * glm::length(point);
            EXPECT_LE(glm::distance(point, s.position), nearest + tolerance) << "point " << i;
            // The true foot may fall between two walked points and be slightly nearer than either.
            // Being nearer by more than a centimetre of a unit would mean a position that is not
            // on the track.
            EXPECT_GT(glm::distance(point, s.position), nearest - 0.01f) << "point " << i;
            // A hint only says where to start: the answer is the same from anywhere.
            for (double hint : {0.0, 0.5, 1.0, s.percent, std::numeric_limits<double>::quiet_NaN()}) {
                const SplineSample h = track.Project(point, hint);
                // Compared exactly, not within a tolerance: the result with a hint must be the
                // same number as without one. An unusable hint such as NaN is covered too.
                EXPECT_EQ(h.percent, s.percent) << "point " << i << " hint " << hint;
                EXPECT_EQ(h.position, s.position) << "point " << i << " hint " << hint;
            }
        }
    }
}

TEST(SplineTrackShapeTest, StraightTrackHasItsExactLengthAndDirection)
{
    Scene scene("t", 0);
    SplineTrack& track = scene.CreateGameObject("Track").AddComponent<SplineTrack>();
    // From (1, 2) to (4, 6) in y and z is a 3-4-5 triangle: length 5, forward (0, 3/5, 4/5), and
    // up the same pair turned a quarter, (0, 4/5, -3/5).
    track.SetPoints({{0, 1, 2}, {0, 4, 6}});
    EXPECT_NEAR(track.length(), 5, 1e-4f);
    const SplineSample mid = track.Evaluate(0.5);
    EXPECT_LT(glm::distance(mid.position, Vector3(0, 2.5f, 4)), 1e-4f);
    EXPECT_LT(glm::distance(mid.forward, Vector3(0, 0.6f, 0.8f)), 1e-4f);
    EXPECT_LT(glm::distance(mid.up, Vector3(0, 0.8f, -0.6f)), 1e-4f);
}

TEST(SplineTrackShapeTest, ProjectsPointsOffTheCurveOntoTheirFoot)
{
    Scene scene("t", 0);
    SplineTrack& track = scene.CreateGameObject("Track").AddComponent<SplineTrack>();
    track.SetPoints(SideView({{0, 0}, {10, 2}, {20, 0}, {30, 1}}));
    for (double q : {0.2, 0.5, 0.8}) {
        const SplineSample on = track.Evaluate(q);
        // Above the curve, beneath it and off to the side, within the bend's radius.
        for (const Vector3& offset : {on.up * 0.3f, -on.up * 0.3f, Vector3(2, 0, 0)}) {
            // Both kinds of offset are at right angles to the track's direction there, up by
            // definition and x because the points all have x = 0. The foot must therefore stay
            // where the offset started.
            const SplineSample s = track.Project(on.position + offset);
            EXPECT_NEAR(s.percent, q, 2e-3) << "offset " << offset.x << "," << offset.y << "," << offset.z;
            EXPECT_LT(glm::distance(s.position, on.position), 0.02f);
        }
    }
    // Before the start and beyond the end the foot is the end point itself, so the percent is
    // exactly 0 or 1 and the position stays on the track.
    EXPECT_EQ(track.Project({0, 0, -50}).percent, 0);
    EXPECT_EQ(track.Project({0, 5, 80}).percent, 1);
    EXPECT_LT(glm::distance(track.Project({0, 5, 80}).position, Vector3(0, 1, 30)), 1e-3f);
}

TEST(SplineTrackShapeTest, FollowsItsObjectWhenItMoves)
{
    Scene scene("t", 0);
    SplineTrack& track = scene.CreateGameObject("Track").AddComponent<SplineTrack>();
    track.SetPoints({{0, 0, 0}, {0, 0, 10}});
    // Evaluated before the move on purpose: anything the track has worked out for the first pose
    // would show as stale in the checks below.
    EXPECT_LT(glm::distance(track.Evaluate(1).position, Vector3(0, 0, 10)), 1e-4f);
    track.transform().SetPosition({0, 3, 0});
    // Scale counts towards length as well as position. The local end (0, 0, 10) becomes z 20,
    // raised by 3, and the length is the world length 20, not the local 10.
    track.transform().SetLocalScale({1, 1, 2});
    EXPECT_LT(glm::distance(track.Evaluate(1).position, Vector3(0, 3, 20)), 1e-4f);
    EXPECT_NEAR(track.length(), 20, 1e-3f);
    // New points while the pose stays as it is: one local unit under the scale of 2 gives a length
    // of 2.
    track.SetPoints({{0, 0, 0}, {0, 0, 1}});
    EXPECT_NEAR(track.length(), 2, 1e-4f);
}

// Input that leaves no curve to follow: too few points, or points that come down to a single
// place.
struct DegenerateCase {
    std::string name;
    std::vector<Vector3> points;
    Vector3 expected;  // where the whole track sits, world space (object at (1, 2, 3))
};

class DegenerateTrackTest : public ::testing::TestWithParam<DegenerateCase> {};

TEST_P(DegenerateTrackTest, HasNoLengthAndSitsAtItsPoint)
{
    Scene scene("t", 0);
    GameObject& object = scene.CreateGameObject("Track");
    object.transform().SetPosition({1, 2, 3});
    SplineTrack& track = object.AddComponent<SplineTrack>();
    track.SetPoints(GetParam().points);
    // With no length there is no progress either, so a distance of 5 must give percent 0 and not
    // the result of a division by zero.
    EXPECT_EQ(track.length(), 0);
    EXPECT_EQ(track.Travel(5), 0);
    // Whatever percent is asked for, and for a projection from elsewhere, the sample is the one
    // place at percent 0. Its directions must still have unit length so that callers can build a
    // rotation from them.
    for (const SplineSample& s : {track.Evaluate(0), track.Evaluate(0.5), track.Evaluate(1), track.Project({9, 9, 9})}) {
        EXPECT_LT(glm::distance(s.position, GetParam().expected), 1e-5f);
        EXPECT_EQ(s.percent, 0);
        EXPECT_NEAR(glm::length(s.forward), 1, 1e-5f);
        EXPECT_NEAR(glm::length(s.up), 1, 1e-5f);
    }
}

const float NaN = std::numeric_limits<float>::quiet_NaN();
// Expected places are the object's (1, 2, 3) plus the usable point (0, 1, 0), which gives (1, 3,
// 3). Without points the object's own position stands in. In NotFinite the point holding NaN is
// dropped, which leaves a single point.
INSTANTIATE_TEST_SUITE_P(Inputs, DegenerateTrackTest,
                         ::testing::Values(DegenerateCase{"NoPoints", {}, {1, 2, 3}},
                                           DegenerateCase{"OnePoint", {{0, 1, 0}}, {1, 3, 3}},
                                           DegenerateCase{"TwoEqualPoints", {{0, 1, 0}, {0, 1, 0}}, {1, 3, 3}},
                                           DegenerateCase{"NotFinite", {{0, 1, 0}, {NaN, 0, 4}}, {1, 3, 3}}),
                         [](const auto& param) { return param.param.name; });

TEST(SplineTrackShapeTest, RepeatedAndNotFinitePointsAreSkippedNotPoisoning)
{
    Scene scene("t", 0);
    SplineTrack& track = scene.CreateGameObject("Track").AddComponent<SplineTrack>();
    // Dropping the NaN point brings the two points at z 5 together, so repeats have to be found
    // after that step and not just between neighbours of the input. What remains is 0, 5, 10 along
    // z, with length 10.
    track.SetPoints({{0, 0, 0}, {0, 0, 0}, {0, 0, 5}, {NaN, 1, 1}, {0, 0, 5}, {0, 0, 10}});
    EXPECT_NEAR(track.length(), 10, 1e-3f);
    const SplineSample s = track.Project({0, 1, 7});
    EXPECT_TRUE(std::isfinite(s.position.x) && std::isfinite(s.forward.z));
    EXPECT_NEAR(s.percent, 0.7, 1e-3);
}


// Each load of a level builds its track again from the same points at the same pose, and the
// samples made before are reused then: only then. Another pose, other points or new points
// on the same track must sample afresh.
TEST(SplineTrackShapeTest, ReusesSamplesOnlyForTheSamePointsAtTheSamePose)
{
    Scene scene("t", 0);
    const std::vector<Vector3> bent = SideView({{0, 0}, {10, 2}, {20, 0}, {30, 3}});
    // The pose is set before the points, so a track made here is first sampled at its final place.
    auto make = [&](const std::vector<Vector3>& points, Vector3 at) -> SplineTrack& {
        GameObject& object = scene.CreateGameObject("Track");
        object.transform().SetPosition(at);
        SplineTrack& track = object.AddComponent<SplineTrack>();
        track.SetPoints(points);
        return track;
    };
    SplineTrack& first = make(bent, {0, 0, 0});
    // Asking for the length and a sample makes the first track do its sampling before the second
    // one exists.
    const float length = first.length();
    const SplineSample middle = first.Evaluate(0.5);

    SplineTrack& again = make(bent, {0, 0, 0});
    // Exact equality throughout, as reused samples must give identical results and not merely
    // close ones.
    EXPECT_EQ(again.length(), length);
    EXPECT_EQ(again.sampleCount(), first.sampleCount());
    EXPECT_EQ(again.Evaluate(0.5).position, middle.position);
    EXPECT_EQ(again.Project({0, 5, 12}).position, first.Project({0, 5, 12}).position);

    // Same points, another pose: samples taken over from the first track would lack the shift of 5
    // in x.
    SplineTrack& moved = make(bent, {5, 0, 0});
    EXPECT_LT(glm::distance(moved.Evaluate(0.5).position, middle.position + Vector3(5, 0, 0)), 1e-4f);

    std::vector<Vector3> longer = bent;
    // The lists differ in one coordinate of the last point, so a comparison that looked at the
    // count or the first points alone would wrongly find them equal.
    longer.back().z += 10;
    EXPECT_GT(make(longer, {0, 0, 0}).length(), length + 5);

    // A track that began with the samples of another must let go of them for its new points, and
    // then follow its own object when that moves.
    again.SetPoints({{0, 0, 0}, {0, 0, 4}});
    EXPECT_NEAR(again.length(), 4, 1e-4f);
    again.transform().SetPosition({0, 7, 0});
    EXPECT_NEAR(again.Evaluate(1).position.y, 7, 1e-4f);
}

}  // namespace
}  // namespace bc
