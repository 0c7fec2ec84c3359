// Every level of the shipped content can be won by holding the screen, with a vehicle built
// only of parts the player owns when the level is first played. Each run also proves the
// level's track lies under the garage (the vehicle lands on it), that gaps are jumpable and
// that the canisters last a climb.
//
// What a player owns at level L, from the content alone: the starter layout (on the grid in
// the first garage after the tutorial, so in no cell), the starting inventory, the boxes
// opened before L (the unlock bar decides which, see UnlockBar) and the cargo objective of L,
// which the vehicle must carry whole: the garage starts a run only with every cargo unit on
// the grid. Parts move between the grid and their cells but never get lost, so the previous
// vehicle's parts count whatever it was.
//
// The proving vehicles: the starter layout up to the first lootbox (levels 2 to 4), then the
// starter frame on the two large wheels of box 0 with the starting inventory's fuel can, its
// crate swapped for the level's cargo. No upgrade is bought.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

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
#include "grid/GridPart.h"
#include "grid/IGridInfoHandler.h"
#include "grid/IGridPartSpawner.h"
#include "run/pickups/CoinController.h"
#include "scenes/GameContent.h"
#include "scenes/content/ContentLoader.h"
#include "scenes/content/ContentNode.h"
#include "services/PlayerPrefsService.h"
#include "support/HeadlessGame.h"
#include "support/TempDir.h"
#include "vehicle/IVehicleConstructor.h"

namespace bc {
namespace {

// The shipped content, loaded once: what the player can own is counted from it. A load that
// fails throws, which fails the test that asked.
const GameContent& Shipped()
{
    static GameContent content;
    static const std::string error = [] {
        std::string message;
        LoadContent(BOLTCART_SOURCE_CONTENT_DIR, content, message);
        return message;
    }();
    if (!error.empty()) throw std::runtime_error(error);
    return content;
}

struct Placement {
    std::string id;
    Vector2Int cell;
};
using Layout = std::vector<Placement>;

// As the spawner stores it.
std::string Stored(const Layout& layout)
{
    std::string text;
    for (const Placement& p : layout) {
        if (!text.empty()) text += ";";
        text += fmt::format(R"({{"ID":"{}","GridPosition":{{"x":{},"y":{}}},"Rotation":0}})", p.id, p.cell.x, p.cell.y);
    }
    return text;
}

// garage.json's starter layout: the tutorial's vehicle, and the one the first garage shows.
Layout StarterLayout()
{
    Layout layout;
    for (const SpawnablePart& part : Shipped().settings.partSpawner->TutorialBuild())
        layout.push_back({part.Info().Part().Id(), part.GridPosition()});
    return layout;
}

// The win screen's unlock bar as the scene builder sets it up (WinSkinProgress: a fraction per
// win by unlock count, else its own value; a full bar restarts at 0 and counts an unlock),
// replayed in the same float arithmetic. Each run checks it against the real bar.
struct UnlockBar {
    static constexpr float PerLevel = 0.25f;
    static constexpr std::array<float, 4> PerLevelByUnlock{0.25f, 0.2f, 0.2f, 0.15f};

    float progress = PlayerPrefsService::SkinProgress.DefaultValue;
    int unlocks = PlayerPrefsService::SkinNumber.DefaultValue;  // box k opens at unlock k + 1

    void Win()
    {
        const auto k = static_cast<std::size_t>(unlocks);
        const float end = progress + (k < PerLevelByUnlock.size() ? PerLevelByUnlock[k] : PerLevel);
        if (end >= 1.0f) {
            progress = 0.0f;
            ++unlocks;
        } else {
            progress = end;
        }
    }
};

// When level number `level` is first played (the tutorial is level 1).
UnlockBar BarBefore(int level)
{
    UnlockBar bar;
    for (int won = 1; won < level; ++won) bar.Win();
    return bar;
}

using Counts = std::map<std::string, int>;

struct Owned {
    Counts parts;         // every kind but cargo, on the grid or in a cell
    Counts cargo;         // what the level hands out; all of it rides along
    std::string failure;  // why it could not be counted
};

Owned OwnedAt(int level)
{
    const GameContent& content = Shipped();
    Owned owned;
    for (const Placement& p : StarterLayout()) {
        const bool cargo = content.FindGridPart(p.id)->Part().Type() == PartType::Cargo;
        // The tutorial's own crate; from the first garage on, a new level drops the stored cargo.
        if (!cargo) ++owned.parts[p.id];
        else if (level == 1) ++owned.cargo[p.id];
    }
    if (level == 1) return owned;  // the first launch assembles the starter layout without the garage

    const GarageMenuContent& menu = content.garageMenu;
    for (const PartCount& entry : menu.firstTimeParts) owned.parts[entry.part->Part().Id()] += entry.quantity;
    const std::size_t opened = static_cast<std::size_t>(BarBefore(level).unlocks);
    if (opened > content.lootboxes.boxes.size())
        owned.failure = fmt::format("level {} comes after {} unlocks, but only {} boxes are configured: the rest "
                                    "are drawn at random, and a proof cannot count on luck",
                                    level, opened, content.lootboxes.boxes.size());
    for (std::size_t box = 0; box < opened && box < content.lootboxes.boxes.size(); ++box)
        for (const GridPartInfo* item : content.lootboxes.boxes[box]) ++owned.parts[item->Part().Id()];
    const auto& objective = menu.cargoObjectives[static_cast<std::size_t>(level - 1) % menu.cargoObjectives.size()];
    for (const PartCount& entry : objective) owned.cargo[entry.part->Part().Id()] += entry.quantity;
    return owned;
}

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
    const Layout* layout;  // null: the starter layout
    float seconds;  // of simulated time allowed
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

int LevelNumber(const LevelCase& c) { return c.level == 0 ? 1 : c.level; }
Layout LayoutOf(const LevelCase& c) { return c.layout ? *c.layout : StarterLayout(); }

struct RunResult {
    std::optional<bool> isWin;
    float seconds = 0;
    double progress = 0;
    bool timeStopped = false;
    int coins = 0;  // collected: the vehicle's parts set off the pickups' triggers
    std::string trace;  // progress every few seconds, shown when a run fails
    std::string misplaced;  // parts off the grid, overlapping or left out of the vehicle
    UnlockBar barAfter;  // as the win screen stored it
};

constexpr int TraceEvery = 180;  // frames between two entries of the trace
RunResult Play(const LevelCase& c, const std::string& contentDir = BOLTCART_SOURCE_CONTENT_DIR)
{
    Log::SetLevel(LogLevel::Warn);
    const bool tutorial = c.level == 0;
    const UnlockBar bar = BarBefore(LevelNumber(c));
    test::HeadlessGame game([&c, tutorial, bar] {
        PlayerPrefsService::SetFloatValue(PlayerPrefsService::SkinProgress, bar.progress);
        PlayerPrefsService::SetIntValue(PlayerPrefsService::SkinNumber, bar.unlocks);
        if (tutorial) return;
        PlayerPrefsService::SetBoolValue(PlayerPrefsService::IsFirstTimeLaunch, false);
        PlayerPrefs::SetInt(PlayerPrefsService::Level.Name, c.level);
        PlayerPrefs::SetString(PlayerPrefsService::PlayerSavedParts.Name, Stored(LayoutOf(c)));
        PlayerPrefsService::SetBoolValue(PlayerPrefsService::PartsSaved, true);
    }, contentDir);
    Outcome outcome;
    Connection subscription = EventManager::Connect<GameOverEvent>(&outcome, &Outcome::OnGameOver);
    RunResult run;
    Connection cargoCheck;

    game.RunFrames(2);  // the first launch assembles the starter vehicle on the first frame
    IGridPartSpawner& spawner = game.Resolve<IGridPartSpawner>();
    const IGridInfoHandler& grid = game.Resolve<IGridInfoHandler>();
    // The stored layout is placed without a test: each part must stand where the garage would
    // let the player put it.
    for (const Ref<GridPart>& part : spawner.SpawnedParts())
        if (!tutorial && part && !grid.CheckPartValidity(*part.Get()))
            run.misplaced += fmt::format(" {} at {} is off the grid or overlaps;", part->GetCarPart().Info().Id(),
                                         content::CellText(part->PivotPos()));
    if (!tutorial) {
        // The start button's path: the cargo check, answered as the garage does for a layout
        // with all the level's cargo on the grid (TheVehicleIsBuiltFromWhatThePlayerOwns), then
        // the assembly.
        IVehicleConstructor& constructor = game.Resolve<IVehicleConstructor>();
        cargoCheck = game.Resolve<SignalBus>().Subscribe<GameSignals::CargoObjectiveCheckEvent>(
            [&constructor] { constructor.ObjectiveCheckResponce(true); });
        constructor.AssembleVehicle();
    }
    game.RunFrames(30);
    // The assembly leaves behind, as debris, what the cabin does not reach.
    auto* wrapper = game.scene().FindObjectOfType<VehicleWrapper>(true);
    for (const Ref<GridPart>& part : spawner.SpawnedParts())
        if (part && (!wrapper || part->transform().parent() != &wrapper->transform()))
            run.misplaced += fmt::format(" {} at {} is not part of the vehicle;", part->GetCarPart().Info().Id(),
                                         content::CellText(part->PivotPos()));
    const Vector2 finger{640, 360};
    game.input.Press(finger);
    game.RunFrames(1);
    if (tutorial) game.Resolve<SignalBus>().Fire<GameStartEvent>();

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
    game.RunFrames(3);  // the win screen's bar does its sums on its first frame
    run.barAfter.progress = PlayerPrefsService::GetFloatValue(PlayerPrefsService::SkinProgress);
    run.barAfter.unlocks = PlayerPrefsService::GetIntValue(PlayerPrefsService::SkinNumber);
    for (const CoinController* coin : game.scene().FindObjectsOfType<CoinController>(true))
        if (!coin->gameObject().activeSelf()) ++run.coins;
    if (wrapper && wrapper->SplineProjector()) run.progress = wrapper->SplineProjector()->percent();
    return run;
}

class LevelsWinnableTest : public ::testing::TestWithParam<LevelCase> {};

// Everything on the proving vehicle is owned by then, and all the level's cargo rides on it.
TEST_P(LevelsWinnableTest, TheVehicleIsBuiltFromWhatThePlayerOwns)
{
    const LevelCase& c = GetParam();
    const Owned owned = OwnedAt(LevelNumber(c));
    ASSERT_EQ(owned.failure, "");
    Counts parts, cargo;
    for (const Placement& p : LayoutOf(c)) {
        const GridPartInfo* kind = Shipped().FindGridPart(p.id);
        ASSERT_NE(kind, nullptr) << p.id;
        ++(kind->Part().Type() == PartType::Cargo ? cargo : parts)[p.id];
    }
    for (const auto& [id, count] : parts) {
        const auto have = owned.parts.find(id);
        EXPECT_LE(count, have == owned.parts.end() ? 0 : have->second)
            << c.name << " (level " << LevelNumber(c) << ") uses " << count << " " << id;
    }
    EXPECT_EQ(cargo, owned.cargo) << c.name << ": the garage starts only with every unit of the level's cargo on the grid";
}

TEST_P(LevelsWinnableTest, HoldingTheScreenReachesTheEndWithTheCargo)
{
    const LevelCase& c = GetParam();
    const RunResult run = Play(c);
    EXPECT_EQ(run.misplaced, "") << c.name;
    RecordProperty("seconds", fmt::format("{:.1f}", run.seconds));
    ASSERT_TRUE(run.isWin.has_value()) << c.name << ": no game over within " << c.seconds << " s, at "
                                       << run.progress * 100 << "% of the track;" << run.trace;
    EXPECT_TRUE(*run.isWin) << c.name << ": lost (cargo or cabin destroyed) at " << run.progress * 100 << "%;"
                            << run.trace;
    EXPECT_GT(run.coins, 0) << c.name << ": every level has coins on the vehicle's way";
    if (c.level == 0) {
        EXPECT_TRUE(run.timeStopped) << "the tutorial's trigger stops time on the first launch";
    }
    // The unlock bar the inventory was counted with is the win screen's.
    const UnlockBar next = BarBefore(LevelNumber(c) + 1);
    EXPECT_EQ(run.barAfter.unlocks, next.unlocks) << c.name;
    EXPECT_FLOAT_EQ(run.barAfter.progress, next.progress) << c.name;
    std::printf("[          ] %s won in %.1f s with %d coins\n", c.name, static_cast<double>(run.seconds), run.coins);
}

// Box 0 brings the large wheels; the fuel can comes with the starting inventory.
const Layout Stronger = {{"cabin", {5, 2}},       {"block_2x1", {2, 1}},   {"block_3x1", {4, 1}},
                         {"wheel_large", {2, 0}}, {"wheel_large", {6, 0}}, {"cargo_crate", {3, 2}},
                         {"fuel_small", {4, 2}}};
// The barrel lies where the crate and the fuel can were; the can moves behind it, as it does
// for the second crate.
const Layout StrongerWithBarrel = {{"cabin", {5, 2}},       {"block_2x1", {2, 1}},   {"block_3x1", {4, 1}},
                                   {"wheel_large", {2, 0}}, {"wheel_large", {6, 0}}, {"cargo_barrel", {3, 2}},
                                   {"fuel_small", {2, 2}}};
const Layout StrongerWithTwoCrates = {{"cabin", {5, 2}},       {"block_2x1", {2, 1}},   {"block_3x1", {4, 1}},
                                      {"wheel_large", {2, 0}}, {"wheel_large", {6, 0}}, {"cargo_crate", {3, 2}},
                                      {"cargo_crate", {4, 2}}, {"fuel_small", {2, 2}}};

// The allowance is about twice the time a run takes, so a slower vehicle still fits.
const LevelCase Cases[] = {
    {"tutorial", 0, nullptr, 60},
    {"green_hills", 2, nullptr, 60},
    {"bumpy_road", 3, nullptr, 60},
    {"kicker", 4, nullptr, 60},
    {"long_climb", 5, &Stronger, 90},
    {"first_gap", 6, &Stronger, 60},
    {"rollers", 7, &Stronger, 70},
    {"twin_gaps", 8, &Stronger, 70},
    {"mountain_pass", 9, &Stronger, 100},
    {"steps", 10, &StrongerWithBarrel, 70},
    {"grand_tour", 11, &StrongerWithTwoCrates, 100},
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
