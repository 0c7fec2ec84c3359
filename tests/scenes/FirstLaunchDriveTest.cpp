// The first launch as a player meets it: the starter vehicle assembles by itself, and holding
// the screen after the start drives it along the test track. The same seed gives the same run.
#include <gtest/gtest.h>

#include <string>

#include "composition/messaging/GameEvents.h"
#include "composition/views/VehicleWrapper.h"
#include "engine/core/Log.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/Rigidbody.h"
#include "support/HeadlessGame.h"

namespace bc {
namespace {

struct DriveResult {
    float startZ = 0, endZ = 0, endY = 0;
    bool rootActive = false;
};

DriveResult DriveTwentySeconds()
{
    Log::SetLevel(LogLevel::Warn);
    test::HeadlessGame game;
    game.RunFrames(2);  // Initialize assembles on the first frame
    auto* wrapper = game.scene().FindObjectOfType<VehicleWrapper>(true);
    DriveResult run;
    if (!wrapper || !wrapper->VehicleRigidbody()) return run;
    run.rootActive = wrapper->gameObject().activeInHierarchy();
    game.RunFrames(60);  // settle on the track
    run.startZ = wrapper->VehicleRigidbody()->worldCenterOfMass().z;
    game.input.Press({640, 360});
    game.RunFrames(1);
    game.Resolve<SignalBus>().Fire<GameStartEvent>();
    game.RunFrames(20 * 60);
    run.endZ = wrapper->VehicleRigidbody()->worldCenterOfMass().z;
    run.endY = wrapper->VehicleRigidbody()->worldCenterOfMass().y;
    return run;
}

TEST(FirstLaunchDriveTest, TheStarterVehicleAssemblesAndDrivesAlongTheTrack)
{
    const DriveResult first = DriveTwentySeconds();
    RecordProperty("distance", std::to_string(first.endZ - first.startZ));
    EXPECT_TRUE(first.rootActive) << "the assembly activates the vehicle root";
    // Up the slope, over the bump and the kicker: well past the climb at z 24..30.
    EXPECT_GT(first.endZ - first.startZ, 40.0f);
    EXPECT_GT(first.endY, 1.5f) << "on the raised part of the track, not fallen through it";

    const DriveResult second = DriveTwentySeconds();
    EXPECT_EQ(first.endZ, second.endZ) << "same seed, same step: the same distance";
    EXPECT_EQ(first.endY, second.endY);
}

}  // namespace
}  // namespace bc
