// Following an object along a track: the result every physics step and the single end notice.
#include <gtest/gtest.h>

#include "engine/splines/TrackProjector.h"
#include "support/EngineFixture.h"

namespace bc {
namespace {

class TrackProjectorTest : public test::EngineFixture {
protected:
    // The track is straight and 10 long, so a vehicle at z projects to percent z / 10. The end
    // counter is subscribed here, before any test moves the vehicle.
    TrackProjectorTest()
    {
        track = &scene().CreateGameObject("Track").AddComponent<SplineTrack>();
        track->SetPoints({{0, 0, 0}, {0, 0, 10}});
        vehicle = &scene().CreateGameObject("Vehicle");
        projector = &vehicle->AddComponent<TrackProjector>();
        projector->SetTrack(track);
        projector->onEndReached().Subscribe(Event<>::Handler::Function([this] { ++ends; }));
    }
    // Moves the vehicle and lets one physics step project it.
    void DriveTo(float z)
    {
        // Held 1 above the track, so a result at height 0 shows that it is the foot on the curve
        // and not the vehicle's own position.
        vehicle->transform().SetPosition({0, 1, z});
        RunFrames(2);  // at least one fixed step of 0.02 s in 2/60 s
    }
    SplineTrack* track = nullptr;
    GameObject* vehicle = nullptr;
    TrackProjector* projector = nullptr;
    // Not reset between steps, so the expected values are totals for the test so far.
    int ends = 0;
};

TEST_F(TrackProjectorTest, ProjectsEveryStepAndReportsTheEndOnce)
{
    DriveTo(2.5f);
    EXPECT_NEAR(projector->percent(), 0.25, 1e-4);
    EXPECT_LT(glm::distance(projector->result().position, Vector3(0, 0, 2.5f)), 1e-4f);
    EXPECT_LT(glm::distance(projector->result().forward, Vector3(0, 0, 1)), 1e-4f);
    EXPECT_EQ(ends, 0);

    DriveTo(9.9999f);  // within the tolerance of the end
    EXPECT_EQ(ends, 1);
    // Beyond the end, back to the middle, exactly on the end and far past it: none of these may
    // add a second notice on the same track.
    for (float z : {12.0f, 5.0f, 10.0f, 30.0f}) DriveTo(z);
    EXPECT_EQ(ends, 1) << "driving back and over the end again says nothing more";
    EXPECT_EQ(projector->percent(), 1);
}

TEST_F(TrackProjectorTest, AHandlerThatProjectsAgainDoesNotRaiseTwice)
{
    // Projects again while the notice is being raised. The end must already be marked as reported
    // by then, or handler and projector would keep calling each other.
    projector->onEndReached().Subscribe(Event<>::Handler::Function([this] { projector->Rebuild(); }));
    vehicle->transform().SetPosition({0, 0, 11});
    projector->Rebuild();
    projector->Rebuild();
    EXPECT_EQ(ends, 1);
}

TEST_F(TrackProjectorTest, ProjectsItsTargetAndKeepsTheLastResultWithoutOne)
{
    GameObject& other = scene().CreateGameObject("Other");
    other.transform().SetPosition({0, 0, 4});
    projector->SetProjectTarget(&other.transform());
    projector->Rebuild();
    EXPECT_NEAR(projector->percent(), 0.4, 1e-4);

    // The frame that follows lets the destroy take effect before the projector steps again.
    GameObject::Destroy(&other);
    RunFrames(1);
    vehicle->transform().SetPosition({0, 0, 10});
    // The vehicle is now at the end of the track. Had the projector fallen back on its own object,
    // the percent would be 1 and the end would be reported.
    DriveTo(10);
    EXPECT_NEAR(projector->percent(), 0.4, 1e-4) << "a destroyed target is not replaced by the projector's object";
    EXPECT_EQ(ends, 0);

    // Without a track the physics steps still run and must raise nothing.
    projector->SetTrack(nullptr);
    projector->SetProjectTarget(nullptr);
    DriveTo(10);
    EXPECT_EQ(ends, 0);
}

TEST_F(TrackProjectorTest, ANewTrackIsANewJourney)
{
    DriveTo(10);
    ASSERT_EQ(ends, 1);
    SplineTrack& next = scene().CreateGameObject("Next").AddComponent<SplineTrack>();
    // The new track starts where the vehicle stands and runs from z 10 to 20, so z 15 is its
    // middle.
    next.SetPoints({{0, 0, 10}, {0, 0, 20}});
    projector->SetTrack(&next);
    DriveTo(15);
    EXPECT_NEAR(projector->percent(), 0.5, 1e-4);
    projector->SetTrack(&next);  // the same track again keeps the journey
    // Reaches the end of the second track, which brings the total to 2; the step to 25 adds
    // nothing.
    DriveTo(20);
    DriveTo(25);
    EXPECT_EQ(ends, 2);
}

TEST_F(TrackProjectorTest, ADegenerateTrackHasNoEnd)
{
    // A single point has no length, so there is no progress to make: even at z 50 the percent
    // stays 0 and no end is reported.
    track->SetPoints({{0, 0, 3}});
    DriveTo(50);
    EXPECT_EQ(projector->percent(), 0);
    EXPECT_EQ(ends, 0);
}

}  // namespace
}  // namespace bc
