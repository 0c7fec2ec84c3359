// Placing objects on a track: percent and distance modes, motion offset, alignment; and a
// tracer that drives an object along a track to its end.
#include <gtest/gtest.h>

#include "engine/splines/SplinePositioner.h"
#include "engine/splines/SplineTracer.h"
#include "support/EngineFixture.h"

namespace bc {
namespace {

// Tolerance, in world units, for comparing positions and unit directions in this file; comparisons
// that carry more float rounding name their own.
constexpr float Eps = 1e-3f;

class SplinePositionerTest : public test::EngineFixture {
protected:
    // The points are taken by value and moved on, so tests can pass a braced list. The returned
    // reference is to a component on an object made in the fixture's scene, so a test does not
    // delete it.
    SplineTrack& MakeTrack(std::vector<Vector3> points)
    {
        auto& track = scene().CreateGameObject("Track").AddComponent<SplineTrack>();
        track.SetPoints(std::move(points));
        return track;
    }
    // Returns a positioner with its track already set, so the setters that follow in a test have
    // something to be evaluated on.
    SplinePositioner& MakePositioner(SplineTrack& track)
    {
        auto& positioner = scene().CreateGameObject("Pickup").AddComponent<SplinePositioner>();
        positioner.SetTrack(&track);
        return positioner;
    }
};

TEST_F(SplinePositionerTest, PercentAndDistanceModesAgree)
{
    // A bumpy, uneven track, so percent and distance would differ if either mode ignored
    // arc length.
    SplineTrack& track = MakeTrack({{0, 0, 0}, {0, 3, 4}, {0, 0, 6}, {0, 1, 20}});
    track.transform().SetPosition({2, 1, 5});  // evaluated in world space
    SplinePositioner& byPercent = MakePositioner(track);
    SplinePositioner& byDistance = MakePositioner(track);
    for (double p : {0.0, 0.13, 0.5, 0.77, 1.0}) {
        byPercent.SetPercent(p);
        byDistance.SetDistance(static_cast<float>(p) * track.length());
        // Looser than Eps because the distance has gone through a float product with the track
        // length, while the percent stays a double.
        EXPECT_LT(glm::distance(byPercent.transform().position(), byDistance.transform().position()), 1e-2f) << p;
        EXPECT_LT(glm::distance(byPercent.transform().position(), track.Evaluate(p).position), Eps) << p;
    }
    // Fifty units past the end must give the same place as percent 1, not a point extrapolated
    // along the last direction.
    byDistance.SetDistance(track.length() + 50);
    EXPECT_LT(glm::distance(byDistance.transform().position(), track.Evaluate(1).position), Eps) << "clamped to the end";
    // The start clamps in the same way: a percent below 0 places the object at percent 0.
    byPercent.SetPercent(-1);
    EXPECT_LT(glm::distance(byPercent.transform().position(), track.Evaluate(0).position), Eps);
}

TEST_F(SplinePositionerTest, OffsetIsInTheTracksSideFrameAndAlignmentFollowsItsDirection)
{
    // A 45° climb: up is (0, 1, -1)/√2, right stays +x.
    SplineTrack& track = MakeTrack({{0, 0, 0}, {0, 10, 10}});
    SplinePositioner& positioner = MakePositioner(track);
    // A yaw that differs from the track's direction, so that an unwanted alignment would show in
    // the forward check below.
    positioner.transform().SetEulerAngles({0, 30, 0});
    positioner.SetPercent(0.5);
    positioner.SetMotionOffset({1, 2});
    // Two units along up, split over y and z. The track's middle is (0, 5, 5); one unit right and
    // two up give (1, 5 + 1.414, 5 - 1.414), about (1, 6.414, 3.586).
    const float h = 2 / std::sqrt(2.0f);
    EXPECT_LT(glm::distance(positioner.transform().position(), Vector3(1, 5 + h, 5 - h)), Eps);
    EXPECT_LT(glm::distance(positioner.transform().forward(), Math::Euler(0, 30, 0) * Vector3(0, 0, 1)), Eps)
        << "without alignment the rotation is left alone";

    // Switching alignment on takes effect at once: no frame runs and no percent is set again
    // before the checks.
    positioner.SetAlignToDirection(true);
    const Vector3 forward = glm::normalize(Vector3(0, 1, 1));
    EXPECT_LT(glm::distance(positioner.transform().forward(), forward), Eps);
    EXPECT_LT(glm::distance(positioner.transform().up(), glm::normalize(Vector3(0, 1, -1))), Eps);
    EXPECT_LT(glm::distance(positioner.transform().right(), Vector3(1, 0, 0)), Eps);

    // The track moves before the pickup starts: Start places it again.
    track.transform().SetPosition({0, 0, 100});
    RunFrames(1);
    EXPECT_LT(glm::distance(positioner.transform().position(), Vector3(1, 5 + h, 105 - h)), Eps);
}

TEST_F(SplinePositionerTest, TracerMovesAtItsSpeedAndReportsTheEndOnce)
{
    SplineTrack& track = MakeTrack({{0, 0, 0}, {0, 0, 10}});
    auto& tracer = scene().CreateGameObject("Player").AddComponent<SplineTracer>();
    int ends = 0;
    // Subscribed before the track is set, so no notice can be missed. The handler counts into a
    // local by reference, which works because no frames run after the test body ends.
    tracer.onEndReached().Subscribe(Event<>::Handler::Function([&] { ++ends; }));
    tracer.SetTrack(&track);
    tracer.SetSpeed(5);
    RunFrames(60);  // one second
    EXPECT_NEAR(tracer.distance(), 5, 1e-3);
    EXPECT_LT(glm::distance(tracer.transform().position(), Vector3(0, 0, 5)), Eps);
    EXPECT_EQ(ends, 0);
    // Two more seconds at speed 5 would lead to distance 15 on a track 10 long. The tracer must
    // stop at percent exactly 1 and raise the end one time, not on each of the remaining frames.
    RunFrames(120);
    EXPECT_EQ(tracer.percent(), 1);
    EXPECT_LT(glm::distance(tracer.transform().position(), Vector3(0, 0, 10)), Eps);
    EXPECT_EQ(ends, 1);

    tracer.SetSpeed(-5);
    // Back inside the track without a new SetTrack. Ten frames at speed 5 cover about 0.83 units,
    // so from distance 2 the tracer reaches neither end.
    tracer.SetDistance(2);
    RunFrames(10);
    EXPECT_EQ(ends, 1) << "the end is reported once per track";
}

}  // namespace
}  // namespace bc
