// The wheels controller: the torque curve, the HUD fractions, the stuck watch and the fuel
// signals. Drive and brake steps on real wheels are in WheelDrivingTest.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "messaging/GameEventsHandler.h"
#include "engine/core/Time.h"
#include "engine/splines/SplineTrack.h"
#include "engine/splines/TrackProjector.h"
#include "vehicle/VehicleFixture.h"

namespace bc {
namespace {

constexpr float Inf = std::numeric_limits<float>::infinity();

struct TorqueCase {
    const char* name;
    float power, speed, maxSpeed;
    Vector2 bounds;
    float expected;  // exact where the curve is exact, else within 1e-3 relative
};

class TorqueCurveTest : public ::testing::TestWithParam<TorqueCase> {};

TEST_P(TorqueCurveTest, GroundedTorqueFollowsTheCurveAndStaysFinite)
{
    const TorqueCase& c = GetParam();
    const float torque = WheelsController::GroundedTorque(c.power, c.speed, c.maxSpeed, c.bounds);
    ASSERT_TRUE(std::isfinite(torque));
    EXPECT_NEAR(torque, c.expected, std::abs(c.expected) * 1e-3f + 1e-6f);
}

// P·(e^v − e^M)/(1 − e^M) as written, in double so the expectation itself cannot overflow.
float Curve(double p, double v, double m)
{
    return static_cast<float>(p * (std::exp(v) - std::exp(m)) / (1 - std::exp(m)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TorqueCurveTest,
    ::testing::Values(TorqueCase{"AtRestExactlyPower", 250, 0, 10, {-1000, 1000}, 250},
                      TorqueCase{"AtMaxSpeedZero", 250, 10, 10, {-1000, 1000}, 0},
                      TorqueCase{"HalfWay", 250, 5, 10, {-1000, 1000}, Curve(250, 5, 10)},
                      TorqueCase{"AboveMaxSpeedNegative", 250, 10.5f, 10, {-1000, 1000}, Curve(250, 10.5f, 10)},
                      TorqueCase{"ClampedBelow", 250, 12, 10, {-150, 400}, -150},
                      TorqueCase{"ClampedAbove", 900, 0, 10, {-150, 400}, 400},
                      // e^v overflows a float above v ≈ 88; the curve must still come out.
                      TorqueCase{"HighSpeedAndTopSpeed", 250, 95, 100, {-1000, 1000}, Curve(250, 95, 100)},
                      // Even double precision overflows here: the clamped power then.
                      TorqueCase{"OverflowFallsBackToClampedPower", 250, 5000, 10, {-150, 200}, 200},
                      // The record's default top speed divides by zero: the clamped power then.
                      TorqueCase{"NoTopSpeedAtRest", 250, 0, 0, {-150, 200}, 200},
                      TorqueCase{"NoTopSpeedMoving", 250, 3, 0, {-150, 400}, 250},
                      TorqueCase{"BoundsReversed", 250, 0, 10, {400, -150}, -150}),
    [](const auto& param) { return std::string(param.param.name); });

struct FractionCase {
    const char* name;
    float value, scale;  // speed and top speed, or fuel and capacity
    float speed, fuel;   // the two reports for the same pair
};

class HudFractionTest : public ::testing::TestWithParam<FractionCase> {};

TEST_P(HudFractionTest, ReportsAreNumbersInZeroToOne)
{
    const FractionCase& c = GetParam();
    EXPECT_FLOAT_EQ(WheelsController::SpeedFraction(c.value, c.scale), c.speed);
    EXPECT_FLOAT_EQ(WheelsController::FuelFraction(c.value, c.scale), c.fuel);
}

INSTANTIATE_TEST_SUITE_P(Cases, HudFractionTest,
                         ::testing::Values(FractionCase{"Half", 2, 4, 0.5f, 0.5f},
                                           FractionCase{"Over", 8, 4, 1, 1},
                                           FractionCase{"Negative", -1, 4, 0, 0},
                                           // Before assembly: fuel 1, capacity 0 reads full; top
                                           // speed 0 (the record's default) reads standing.
                                           FractionCase{"NoScaleSomeLeft", 1, 0, 0, 1},
                                           FractionCase{"NoScaleNothingLeft", 0, 0, 0, 0},
                                           FractionCase{"Infinite", Inf, 4, 1, 1}),
                         [](const auto& param) { return std::string(param.param.name); });

struct StuckCase {
    const char* name;
    float timeScale;
    int frames;
    float stepPerFrame;
    bool stuck;
};

class StuckWatchTest : public test::VehicleFixture, public ::testing::WithParamInterface<StuckCase> {
public:
    void OnStuck(PlayerStuckEvent& e) { reports.push_back(e.IsStuck); }
    std::vector<bool> reports;
};

TEST_P(StuckWatchTest, StandingForStuckTimeOfScaledTimeIsStuck)
{
    const StuckCase& c = GetParam();
    Compose({.stuckTime = 1.0f, .stuckDeltaPos = 0.05f});
    EventManager::AddListener<PlayerStuckEvent>(this, &StuckWatchTest::OnStuck);
    Time::SetTimeScale(c.timeScale);
    wrapper->transform().SetPosition({0, 0, 0});
    for (int i = 0; i < c.frames; ++i) {
        Time::BeginFrame(1.0f / 60.0f);
        wrapper->transform().Translate({0, 0, c.stepPerFrame}, true);
        wheels->Tick();
    }
    EXPECT_EQ(wheels->IsStuck(), c.stuck);
    EXPECT_EQ(reports, c.stuck ? std::vector<bool>{true} : std::vector<bool>{});

    // One frame with a real move clears it at once.
    Time::BeginFrame(1.0f / 60.0f);
    wrapper->transform().Translate({0, 0, 1}, true);
    wheels->Tick();
    EXPECT_FALSE(wheels->IsStuck());
    EXPECT_EQ(reports, c.stuck ? (std::vector<bool>{true, false}) : std::vector<bool>{});
    EventManager::RemoveListener<PlayerStuckEvent>(this, &StuckWatchTest::OnStuck);
    Time::SetTimeScale(1);
}

INSTANTIATE_TEST_SUITE_P(Cases, StuckWatchTest,
                         ::testing::Values(StuckCase{"StandingLongEnough", 1, 62, 0, true},
                                           StuckCase{"NotYet", 1, 55, 0, false},
                                           StuckCase{"CreepingCounts", 1, 62, 0.01f, true},
                                           StuckCase{"Moving", 1, 120, 0.1f, false},
                                           StuckCase{"HalfSpeedTime", 0.5f, 62, 0, false},
                                           StuckCase{"TimeStopped", 0, 600, 0, false}),
                         [](const auto& param) { return std::string(param.param.name); });

// A vehicle that has left the level moves fast as it falls, so standing still alone would never
// call it stuck: below the track's lowest point, or far beyond either end, it counts as stuck.
TEST_F(StuckWatchTest, LeavingTheTrackCountsAsStuckHoweverFastItMoves)
{
    Compose({.stuckTime = 1.0f, .stuckDeltaPos = 0.05f});
    // A track raised by 2, from z -10 to 50, its lowest point at y 1 (world).
    GameObject& trackObject = scene().CreateGameObject("Track");
    trackObject.transform().SetPosition({0, 2, 0});
    SplineTrack& track = trackObject.AddComponent<SplineTrack>();
    track.SetPoints({{0, 0, -10}, {0, -1, 20}, {0, 3, 50}});
    projector->SetTrack(&track);
    const float below = 1 - WheelsController::BelowTrackMargin, beyond = WheelsController::BeyondEndsMargin;
    const struct {
        const char* name;
        Vector3 from, step;  // per frame: fast enough never to stand still
        bool stuck;
    } cases[] = {
        {"falling below the lowest point", {0, below - 0.1f, 0}, {0, -0.3f, 0}, true},
        {"rolling far behind the start", {0, 1, -10 - beyond - 40}, {0, 0, -0.3f}, true},
        {"driving far beyond the end", {0, 3, 50 + beyond + 1}, {0, 0, 0.3f}, true},
        {"driving along the track", {0, 4, 0}, {0, 0, 0.3f}, false},
        {"just above the lowest point", {0, below + 0.3f, 0}, {0, 0, 0.3f}, false},
        {"behind the start within the margin", {0, 1, -10 - beyond + 25}, {0, 0, -0.3f}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wrapper->transform().SetPosition(c.from);
        for (int i = 0; i < 62; ++i) {
            Time::BeginFrame(1.0f / 60.0f);
            wrapper->transform().Translate(c.step, true);
            wheels->Tick();
        }
        EXPECT_EQ(wheels->IsStuck(), c.stuck);
        // Back on the track and moving: no longer stuck.
        wrapper->transform().SetPosition({0, 4, 0});
        Time::BeginFrame(1.0f / 60.0f);
        wheels->Tick();
        EXPECT_FALSE(wheels->IsStuck());
    }
}

TEST_F(StuckWatchTest, FuelAndSpeedReportsBeforeAssembly)
{
    Compose();
    Time::BeginFrame(1.0f / 60.0f);
    wheels->Tick();
    EXPECT_FLOAT_EQ(GameEventsHandler::FuelUpdateEvent().Value, 1.0f) << "fuel 1, capacity 0 reads full";
    EXPECT_FLOAT_EQ(GameEventsHandler::SpeedUpdateEvent().Value, 0.0f) << "no top speed reads standing";
}

TEST_F(StuckWatchTest, RanOutIsSignalledOnceUntilACanisterRefills)
{
    Compose();
    wheels->AddEnergy(0);  // an empty tank
    wheels->EnergyCheck();
    wheels->EnergyCheck();
    EXPECT_EQ(ranOut, std::vector<bool>{true});
    wheels->ResetEnergy();
    wheels->AddEnergy(2);  // a reassembly refills the tank but leaves the ran-out state
    wheels->EnergyCheck();
    EXPECT_TRUE(wheels->IsNoEnergyLeft());
    bus.Fire<GameSignals::CanisterCollectEvent>();
    EXPECT_EQ(ranOut, (std::vector<bool>{true, false}));
    EXPECT_FLOAT_EQ(wheels->CurrentFuel(), 2.0f);
    bus.Fire<GameSignals::CanisterCollectEvent>();
    EXPECT_EQ(ranOut.size(), 2u) << "a canister on a tank that never ran dry says nothing";
}

}  // namespace
}  // namespace bc
