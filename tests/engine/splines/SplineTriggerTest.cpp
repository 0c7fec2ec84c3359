// Trigger groups on a track, raised by the projector that follows it: forward passes only,
// once per journey, in track order.
#include <gtest/gtest.h>

#include <string>

#include "engine/splines/TrackProjector.h"
#include "support/EngineFixture.h"

namespace bc {
namespace {

class SplineTriggerTest : public test::EngineFixture {
protected:
    // A straight track of length 10 along z makes the numbers easy to follow: a vehicle at z has
    // percent z / 10, whatever its height above the track.
    SplineTriggerTest()
    {
        track = &scene().CreateGameObject("Track").AddComponent<SplineTrack>();
        track->SetPoints({{0, 0, 0}, {0, 0, 10}});
        vehicle = &scene().CreateGameObject("Vehicle");
        projector = &vehicle->AddComponent<TrackProjector>();
        projector->SetTrack(track);
    }
    // Listens to a new trigger; each firing appends its name to `fired`.
    SplineTrigger& Add(TriggerGroup& group, double percent, const std::string& name)
    {
        SplineTrigger& t = group.AddTrigger(percent, name);
        // The name is copied into the handler because the parameter may be gone by the time the
        // trigger fires; the fixture itself outlives the handler's use.
        t.onCross.Subscribe(Event<>::Handler::Function([this, name] { fired += name; }));
        return t;
    }
    void DriveTo(float z)
    {
        vehicle->transform().SetPosition({0, 1, z});
        // Projects at once, without running a frame, so one call is one step along the track.
        projector->Rebuild();
    }
    SplineTrack* track = nullptr;
    GameObject* vehicle = nullptr;
    TrackProjector* projector = nullptr;
    // Names are appended in firing order, so one string comparison checks which triggers fired,
    // how often and in what order.
    std::string fired;
};

TEST_F(SplineTriggerTest, FiresOnceWhenPassedForwardAndNotWhenApproached)
{
    Add(track->AddTriggerGroup("tutorial"), 0.5, "a");
    struct Step {
        float z;
        const char* expected;
    };
    const Step steps[] = {
        {1, ""}, {4.9f, ""},  // approaching
        {5.1f, "a"},          // passed
        {3, "a"},   {7, "a"},  // back and over again in the same journey
    };
    for (const Step& s : steps) {
        DriveTo(s.z);
        EXPECT_EQ(fired, s.expected) << "at z " << s.z;
    }
    // The vehicle stands at z 7, beyond the trigger at z 5. The reset allows it to fire again, but
    // that takes a real pass: back to 2, then forward to 6.
    projector->ResetTriggers();
    DriveTo(8);
    EXPECT_EQ(fired, "a") << "moving forward while beyond it is no pass";
    DriveTo(2);
    DriveTo(6);
    EXPECT_EQ(fired, "aa");
}

TEST_F(SplineTriggerTest, AStartBeyondATriggerIsNoPassAndOneStepFiresSeveralInTrackOrder)
{
    TriggerGroup& first = track->AddTriggerGroup();
    TriggerGroup& second = track->AddTriggerGroup();
    // Added out of track order and spread over two groups. The step from z 3 to 10 passes 4, 6 and
    // 8, which must give b, c, d; x at z 2 already lies behind the first projection.
    Add(first, 0.2, "x");
    Add(first, 0.8, "d");
    Add(second, 0.6, "c");
    Add(second, 0.4, "b");
    DriveTo(3);  // the journey's first projection
    EXPECT_EQ(fired, "");
    DriveTo(10);
    EXPECT_EQ(fired, "bcd");
}

TEST_F(SplineTriggerTest, HandlersMayProjectAgainOrSwitchTracks)
{
    TriggerGroup& group = track->AddTriggerGroup();
    SplineTrigger& a = Add(group, 0.3, "a");
    Add(group, 0.6, "b");
    // Projects from within the firing. The trigger has to count as fired before its handlers run,
    // or this would raise it again.
    a.onCross.Subscribe(Event<>::Handler::Function([this] { projector->Rebuild(); }));
    // A first projection at the start is needed, since starting at z 4 would put the trigger at 3
    // behind the vehicle and count as no pass.
    DriveTo(0);
    DriveTo(4);
    EXPECT_EQ(fired, "a") << "projecting again inside the handler does not fire it twice";

    SplineTrack& other = scene().CreateGameObject("Other").AddComponent<SplineTrack>();
    other.SetPoints({{0, 0, 0}, {0, 0, 10}});
    // Trigger 1 is the second one added, b at percent 0.6.
    group.trigger(1).onCross.Subscribe(Event<>::Handler::Function([&] { projector->SetTrack(&other); }));
    Add(group, 0.7, "c");
    // One step from z 4 to 10 passes both b at 6 and c at 7. The handler of b switches tracks in
    // between, so c must be left out.
    DriveTo(10);
    EXPECT_EQ(fired, "ab") << "after the switch the old track's marks are not raised";
    EXPECT_EQ(projector->track(), &other);
}

}  // namespace
}  // namespace bc
