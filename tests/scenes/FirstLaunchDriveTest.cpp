// The first launch as a player meets it: the starter vehicle assembles by itself onto the
// tutorial level's track, holding the screen after the start drives it along, and the
// tutorial's mark stops time on the flat before the first hill. The same seed gives the same
// run.
#include <gtest/gtest.h>

#include <string>

#include "messaging/GameEvents.h"
#include "vehicle/VehicleWrapper.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/Rigidbody.h"
#include "engine/splines/TrackProjector.h"
#include "run/levels/ILevelSpawner.h"
#include "run/levels/TutorialLevel.h"
#include "support/HeadlessGame.h"

namespace bc {
namespace {

struct DriveResult {
    float startZ = 0, endZ = 0, endY = 0, stopZ = 0;
    bool rootActive = false;
    bool onTutorial = false;
    bool stopped = false;
};

// Holds the screen for eight seconds of game time; the time stop freezes the clock, so this
// stops holding there, as the tutorial asks.
DriveResult DriveEightSeconds()
{
    Log::SetLevel(LogLevel::Warn);
    test::HeadlessGame game;
    game.RunFrames(2);  // Initialize assembles on the first frame
    auto* wrapper = game.scene().FindObjectOfType<VehicleWrapper>(true);
    DriveResult run;
    if (!wrapper || !wrapper->VehicleRigidbody()) return run;
    run.rootActive = wrapper->gameObject().activeInHierarchy();
    const Level* level = game.Resolve<ILevelSpawner>().CurrentLevel();
    run.onTutorial = dynamic_cast<const TutorialLevel*>(level) && wrapper->SplineProjector()->track() == level->Spline();
    game.RunFrames(60);  // settle on the track
    run.startZ = wrapper->VehicleRigidbody()->worldCenterOfMass().z;
    game.input.Press({640, 360});
    game.RunFrames(1);
    game.Resolve<SignalBus>().Fire<GameStartEvent>();
    for (int frame = 0; frame < 8 * 60 && !run.stopped; ++frame) {
        game.RunFrames(1);
        if (Time::timeScale() == 0.0f) {
            run.stopped = true;
            run.stopZ = wrapper->VehicleRigidbody()->worldCenterOfMass().z;
        }
    }
    run.endZ = wrapper->VehicleRigidbody()->worldCenterOfMass().z;
    run.endY = wrapper->VehicleRigidbody()->worldCenterOfMass().y;
    return run;
}

TEST(FirstLaunchDriveTest, TheStarterVehicleDrivesOntoTheTutorialsTimeStop)
{
    const DriveResult first = DriveEightSeconds();
    RecordProperty("distance", std::to_string(first.endZ - first.startZ));
    EXPECT_TRUE(first.rootActive) << "the assembly activates the vehicle root";
    EXPECT_TRUE(first.onTutorial) << "the first launch plays the tutorial, and the vehicle follows its track";
    ASSERT_TRUE(first.stopped) << "time stops at the tutorial's mark; reached z " << first.endZ;
    // The mark is 28 units along the track, which starts at z -14: on the flat before the hill.
    EXPECT_NEAR(first.stopZ, 14.0f, 2.0f);
    EXPECT_GT(first.endY, 1.0f) << "on the track, not fallen through it";
    EXPECT_LT(first.endY, 2.5f);

    const DriveResult second = DriveEightSeconds();
    EXPECT_EQ(first.endZ, second.endZ) << "same seed, same step: the same distance";
    EXPECT_EQ(first.endY, second.endY);
}

}  // namespace
}  // namespace bc
