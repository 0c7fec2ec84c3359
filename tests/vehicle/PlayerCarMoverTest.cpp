// Hold to drive, release to brake: which command each physics step sends, and when none.
#include <gtest/gtest.h>

#include <string>

#include "messaging/GameEvents.h"
#include "engine/di/SignalBus.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "support/FakePressInput.h"
#include "services/PlayerPrefsService.h"
#include "vehicle/IWheelsController.h"
#include "vehicle/PlayerCarMover.h"

namespace bc {
namespace {

// Records the commands as letters: G(o), B(rake), R(eset brakes), E(nergy check).
class RecordingWheels final : public IWheelsController {
public:
    void Go() override { log += 'G'; }
    void Brake() override { log += 'B'; }
    void ResetBrakes() override { log += 'R'; }
    void AddWheel(WheelPart&) override {}
    void AddEffectController(ICorrectionEffects*) override {}
    void AddEnergy(float) override {}
    void ResetEnergy() override {}
    void EnergyCheck() override { log += 'E'; }
    std::string log;
};

struct MoverCase {
    const char* name;
    bool firstLaunch;
    // Script, one letter per action: r ready, s game start, d press down, u press up,
    // o game over, t a physics step.
    const char* script;
    const char* commands;
};

class PlayerCarMoverTest : public ::testing::TestWithParam<MoverCase> {
protected:
    PlayerCarMoverTest()
    {
        bus.DeclareSignal<VehicleReadyEvent>();
        bus.DeclareSignal<GameOverEvent>();
        bus.DeclareSignal<GameStartEvent>();
    }
    MemoryPreferenceStore prefs;
    PlayerPrefs::Scope scope{prefs};
    SignalBus bus;
    test::FakePressInput press;
    RecordingWheels wheels;
};

TEST_P(PlayerCarMoverTest, EachPhysicsStepSendsOneCommandWhileTheRunIsOn)
{
    const MoverCase& c = GetParam();
    PlayerPrefsService::SetBoolValue(PlayerPrefsService::IsFirstTimeLaunch, c.firstLaunch);
    {
        PlayerCarMover mover(press, wheels, bus);
        for (const char* a = c.script; *a; ++a) {
            switch (*a) {
            case 'r': bus.Fire<VehicleReadyEvent>(); break;
            case 's': bus.Fire<GameStartEvent>(); break;
            case 'd': press.down.Raise("test", {0, 0}); break;
            case 'u': press.up.Raise("test", {0, 0}); break;
            case 'o': bus.Fire<GameOverEvent>(); break;
            case 't': mover.FixedTick(); break;
            }
        }
        EXPECT_EQ(wheels.log, c.commands);
    }
    EXPECT_FALSE(press.down.HasHandlers()) << "the mover lets go of the input when it dies";
    // ... and of the bus, which outlives it: a dead mover would energy-check and brake here.
    bus.Fire<VehicleReadyEvent>();
    bus.Fire<GameOverEvent>();
    EXPECT_EQ(wheels.log, c.commands);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerCarMoverTest,
    ::testing::Values(MoverCase{"NothingBeforeTheVehicleIsReady", false, "tdtut", ""},
                      MoverCase{"HoldDrivesReleaseBrakes", false, "rtdttut", "EBRGGB"},
                      MoverCase{"HeldBeforeReadyDrivesAtOnce", false, "drt", "EG"},
                      MoverCase{"FirstLaunchBrakesUntilTheGameStarts", true, "rdttstu", "ERBBG"},
                      MoverCase{"GameOverBrakesOnceThenNothing", false, "rdtotdt", "ERGB"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace bc
