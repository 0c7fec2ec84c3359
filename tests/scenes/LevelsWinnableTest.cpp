// Every level of the shipped content can be won by holding the screen, with a vehicle the
// player can have by then: the tutorial and the three levels before the first lootbox (level
// numbers 2 to 4) with the starter layout, the later ones with a stronger one. Each run also proves the level's track lies under the
// garage (the vehicle lands on it), that gaps are jumpable and that the canisters last a climb.
//
// The stronger layout is the starter frame with both medium wheels swapped for large ones and
// a small fuel tank between the crate and the cabin: three kinds a player meets in the first
// lootboxes, with no upgrade bought.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>

#include "messaging/EventManager.h"
#include "messaging/GameEvents.h"
#include "messaging/GameSignals.h"
#include "vehicle/VehicleWrapper.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/di/SignalBus.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/physics/Rigidbody.h"
#include "engine/splines/TrackProjector.h"
#include "run/pickups/CoinController.h"
#include "services/PlayerPrefsService.h"
#include "support/HeadlessGame.h"
#include "support/TempDir.h"
#include "vehicle/IVehicleConstructor.h"

namespace bc {
namespace {

std::string Record(const char* id, int x, int y)
{
    return fmt::format(R"({{"ID":"{}","GridPosition":{{"x":{},"y":{}}},"Rotation":0}})", id, x, y);
}

// garage.json's starter layout, as the spawner stores it.
const std::string StarterLayout = Record("cabin", 5, 2) + ";" + Record("block_2x1", 2, 1) + ";" +
                                  Record("block_3x1", 4, 1) + ";" + Record("wheel_medium", 2, 0) + ";" +
                                  Record("wheel_medium", 6, 0) + ";" + Record("cargo_crate", 3, 2);
const std::string StrongerLayout = Record("cabin", 5, 2) + ";" + Record("block_2x1", 2, 1) + ";" +
                                   Record("block_3x1", 4, 1) + ";" + Record("wheel_large", 2, 0) + ";" +
                                   Record("wheel_large", 6, 0) + ";" + Record("cargo_crate", 3, 2) + ";" +
                                   Record("fuel_small", 4, 2);

// The first game over of the run decides it, as it decides the screen.
struct Outcome {
    std::optional<bool> isWin;
    void OnGameOver(GameOverEvent& evt)
    {
        if (!isWin) isWin = evt.IsWin;
    }
};

struct LevelCase {
    const char* name;
    int level;  // 0: the tutorial on the first launch
    const std::string* layout;
    float seconds;  // of simulated time allowed
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

struct RunResult {
    std::optional<bool> isWin;
    float seconds = 0;
    double progress = 0;
    bool timeStopped = false;
    int coins = 0;  // collected: the vehicle's parts set off the pickups' triggers
    std::string trace;  // progress every few seconds, shown when a run fails
};

constexpr int TraceEvery = 180;  // frames between two entries of the trace
RunResult Play(const LevelCase& c, const std::string& contentDir = BOLTCART_SOURCE_CONTENT_DIR)
{
    Log::SetLevel(LogLevel::Warn);
    const bool tutorial = c.level == 0;
    test::HeadlessGame game([&c, tutorial] {
        if (tutorial) return;
        PlayerPrefsService::SetBoolValue(PlayerPrefsService::IsFirstTimeLaunch, false);
        PlayerPrefs::SetInt(PlayerPrefsService::Level.Name, c.level);
        PlayerPrefs::SetString(PlayerPrefsService::PlayerSavedParts.Name, *c.layout);
        PlayerPrefsService::SetBoolValue(PlayerPrefsService::PartsSaved, true);
    }, contentDir);
    Outcome outcome;
    EventSubscription subscription = EventManager::Connect<GameOverEvent>(&outcome, &Outcome::OnGameOver);
    RunResult run;
    Connection cargoCheck;

    game.RunFrames(2);  // the first launch assembles the starter vehicle on the first frame
    if (!tutorial) {
        // The start button's path: the cargo check, answered as the garage does for a layout
        // with its crate on the grid, then the assembly.
        IVehicleConstructor& constructor = game.Resolve<IVehicleConstructor>();
        cargoCheck = game.Resolve<SignalBus>().Subscribe<GameSignals::CargoObjectiveCheckEvent>(
            [&constructor] { constructor.ObjectiveCheckResponce(true); });
        constructor.AssembleVehicle();
    }
    game.RunFrames(30);
    const Vector2 finger{640, 360};
    game.input.Press(finger);
    game.RunFrames(1);
    if (tutorial) game.Resolve<SignalBus>().Fire<GameStartEvent>();

    auto* wrapper = game.scene().FindObjectOfType<VehicleWrapper>(true);
    const int frames = static_cast<int>(c.seconds * 60.0f);
    for (int frame = 0; frame < frames && !outcome.isWin; ++frame) {
        game.RunFrames(1);
        run.seconds += Time::deltaTime();
        if (Time::timeScale() == 0.0f) {
            // The tutorial's time stop asks the player to let go, then to hold again.
            run.timeStopped = true;
            game.input.Release(finger);
            game.RunFrames(1);
            game.input.Press(finger);
        }
        if (frame % TraceEvery == 0 && wrapper && wrapper->VehicleRigidbody()) {
            const Vector3 p = wrapper->VehicleRigidbody()->worldCenterOfMass();
            const Vector3 v = wrapper->VehicleRigidbody()->velocity();
            run.trace += fmt::format(" t{:.1f}:z{:.1f},y{:.1f},v{:.1f}/{:.1f},pitch{:.0f}", run.seconds, p.z, p.y, v.z,
                                     v.y, wrapper->transform().eulerAngles().x);
        }
    }
    run.isWin = outcome.isWin;
    for (const CoinController* coin : game.scene().FindObjectsOfType<CoinController>(true))
        if (!coin->gameObject().activeSelf()) ++run.coins;
    if (wrapper && wrapper->SplineProjector()) run.progress = wrapper->SplineProjector()->percent();
    return run;
}

class LevelsWinnableTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelsWinnableTest, HoldingTheScreenReachesTheEndWithTheCargo)
{
    const LevelCase& c = GetParam();
    const RunResult run = Play(c);
    RecordProperty("seconds", fmt::format("{:.1f}", run.seconds));
    ASSERT_TRUE(run.isWin.has_value()) << c.name << ": no game over within " << c.seconds << " s, at "
                                       << run.progress * 100 << "% of the track;" << run.trace;
    EXPECT_TRUE(*run.isWin) << c.name << ": lost (cargo or cabin destroyed) at " << run.progress * 100 << "%;"
                            << run.trace;
    EXPECT_GT(run.coins, 0) << c.name << ": every level has coins on the vehicle's way";
    if (c.level == 0) {
        EXPECT_TRUE(run.timeStopped) << "the tutorial's trigger stops time on the first launch";
    }
    std::printf("[          ] %s won in %.1f s with %d coins\n", c.name, static_cast<double>(run.seconds), run.coins);
}

// The allowance is about twice the time a run takes, so a slower vehicle still fits.
const LevelCase Cases[] = {
    {"tutorial", 0, &StarterLayout, 60},     {"green_hills", 2, &StarterLayout, 60},
    {"bumpy_road", 3, &StarterLayout, 60},   {"kicker", 4, &StarterLayout, 60},
    {"long_climb", 5, &StrongerLayout, 90},  {"first_gap", 6, &StrongerLayout, 60},
    {"rollers", 7, &StrongerLayout, 70},     {"twin_gaps", 8, &StrongerLayout, 70},
    {"mountain_pass", 9, &StrongerLayout, 100}, {"steps", 10, &StrongerLayout, 70},
    {"grand_tour", 11, &StrongerLayout, 100},
};

INSTANTIATE_TEST_SUITE_P(Levels, LevelsWinnableTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<LevelCase>& param) { return std::string(param.param.name); });

// The tank alone does not last the long climb: without its canisters the same run stalls.
TEST(LevelsWinnableTest, TheLongClimbNeedsItsCanisters)
{
    test::TempDir dir;
    for (const auto& entry : std::filesystem::directory_iterator(BOLTCART_SOURCE_CONTENT_DIR))
        std::filesystem::copy(entry.path(), dir.File(entry.path().filename().string()));
    std::ifstream in(dir.File("levels.json"));
    std::string levels((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const std::string canisters = R"("canisters": [[74, 1.2], [129, 1.2], [179, 1.2], [250, 1.2], [300, 1.2]])";
    const auto at = levels.find(canisters);
    ASSERT_NE(at, std::string::npos) << "the long climb's canisters moved; update this test";
    levels.replace(at, canisters.size(), R"("canisters": [])");
    std::ofstream(dir.File("levels.json"), std::ios::binary) << levels;

    const RunResult run = Play(Cases[4], dir.path());
    EXPECT_FALSE(run.isWin.value_or(false)) << "won without a canister in " << run.seconds << " s";
    EXPECT_LT(run.progress, 0.95);
}

}  // namespace
}  // namespace bc
