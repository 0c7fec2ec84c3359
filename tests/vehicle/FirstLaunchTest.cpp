// The whole game scene on the first launch: the starter layout assembles by itself, and held
// input after the title's start drives it along the track, the same way every time.
#include <gtest/gtest.h>

#include "composition/messaging/GameEvents.h"
#include "composition/views/VehicleWrapper.h"
#include "engine/di/SignalBus.h"
#include "support/HeadlessGame.h"
#include "vehicle/VehicleConstructor.h"
#include "vehicle/WheelsController.h"

namespace bc {
namespace {

// Distance along the track after `seconds` of holding the screen from the title's start.
float DriveFor(float seconds, bool* assembled = nullptr)
{
    test::HeadlessGame game;
    game.RunFrames(2);
    if (assembled) *assembled = game.Resolve<VehicleConstructor>().IsAssembled();
    VehicleWrapper* vehicle = game.scene().FindObjectOfType<VehicleWrapper>();
    if (!vehicle) return -1;
    const float start = vehicle->transform().position().z;
    game.input.Press({640, 360});
    game.RunFrames(1);
    game.Resolve<SignalBus>().Fire<GameStartEvent>();
    game.RunFrames(static_cast<int>(seconds * 60));
    return vehicle->transform().position().z - start;
}

TEST(FirstLaunchTest, StarterVehicleAssemblesAndDrivesTheSameWayTwice)
{
    bool assembled = false;
    const float first = DriveFor(20, &assembled);
    EXPECT_TRUE(assembled);
    EXPECT_GT(first, 20.0f);
    EXPECT_EQ(DriveFor(20), first);
    RecordProperty("distance20s", std::to_string(first));
}

}  // namespace
}  // namespace bc
