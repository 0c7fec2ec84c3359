// "PlayerSavedParts": the stored text byte for byte, reading it back, damaged layouts, and the
// stat totals.
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <variant>

#include "messaging/GameEvents.h"
#include "engine/core/Log.h"
#include "engine/di/SignalBus.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "grid/GridPartSpawner.h"
#include "grid/IGridPartMover.h"
#include "grid/IGridPartSpawner.h"
#include "grid/PartTemplate.h"
#include "services/PlayerPrefsService.h"
#include "support/HeadlessGame.h"
#include "parts/PartInfo.h"
#include "vehicle/VehicleWrapper.h"

namespace bc {
namespace {

struct Captured {
    std::vector<std::string> lines;
    static void Sink(LogLevel level, std::string_view line, void* user)
    {
        if (level >= LogLevel::Warn) static_cast<Captured*>(user)->lines.emplace_back(line);
    }
};

class SavedLayoutTest : public ::testing::Test {
protected:
    void Compose()
    {
        // The old game goes first: each installs its store for its lifetime and puts the one
        // before it back, so two alive at once would leave a dead store installed.
        game.reset();
        game = std::make_unique<test::HeadlessGame>(test::HeadlessGame::ReturningPlayer());
    }
    // Writes a layout as an earlier scene would have left it, then composes the scene.
    void ComposeWithLayout(const std::string& layout, bool newLevel = false)
    {
        Compose();
        PlayerPrefsService::SetStringValue(PlayerPrefsService::PlayerSavedParts, layout);
        PlayerPrefsService::SetBoolValue(PlayerPrefsService::PartsSaved, true);
        PlayerPrefsService::SetBoolValue(PlayerPrefsService::IsNewLevel, newLevel);
        game->Reload();
    }
    IGridPartSpawner& spawner() { return game->Resolve<IGridPartSpawner>(); }
    // Places a part the way a restored layout does.
    GridPart& Place(const char* id, Vector2Int cell, int turns = 0)
    {
        GridPart& part = game->content.FindGridPart(id)->Prefab().Spawn(game->scene().Find("Grid")->transform());
        for (int i = 0; i < turns; ++i) part.RotatePart();
        game->Resolve<IGridPartMover>().ForcePlace(part, cell);
        spawner().SpawnedParts().emplace_back(&part);
        return part;
    }
    struct Summary {
        std::string id;
        Vector2Int pivot;
        int rotation;
        bool operator==(const Summary&) const = default;
    };
    std::vector<Summary> Parts()
    {
        std::vector<Summary> out;
        for (auto& ref : spawner().SpawnedParts())
            if (GridPart* p = ref.Get()) out.push_back({p->GetCarPart().Info().Id(), p->PivotPos(), p->Rotation()});
        return out;
    }

    std::unique_ptr<test::HeadlessGame> game;
};

TEST_F(SavedLayoutTest, TheLayoutIsStoredExactlyWhenTheVehicleIsReadyAndReadsBack)
{
    Compose();
    Place("cabin", {5, 2});
    Place("block_2x1", {2, 3}, 1);
    Place("wheel_small", {6, 0});
    EXPECT_FALSE(game->prefs.Saved().contains("PlayerSavedParts"));
    game->Resolve<SignalBus>().Fire<VehicleReadyEvent>();
    EXPECT_FALSE(game->prefs.Saved().contains("PlayerSavedParts"))
        << "written only: the vehicle's assembly saves once after every listener wrote its keys";
    PlayerPrefs::Save();
    const auto saved = game->prefs.Saved().find("PlayerSavedParts");
    ASSERT_NE(saved, game->prefs.Saved().end());
    const std::string stored = std::get<std::string>(saved->second);
    EXPECT_EQ(stored,
              "{\"ID\":\"cabin\",\"GridPosition\":{\"x\":5,\"y\":2},\"Rotation\":0};"
              "{\"ID\":\"block_2x1\",\"GridPosition\":{\"x\":2,\"y\":3},\"Rotation\":1};"
              "{\"ID\":\"wheel_small\",\"GridPosition\":{\"x\":6,\"y\":0},\"Rotation\":0}");
    EXPECT_TRUE(PlayerPrefsService::GetBoolValue(PlayerPrefsService::PartsSaved));

    const auto before = Parts();
    game->Reload();
    EXPECT_EQ(Parts(), before);
    EXPECT_NE(spawner().MainPart(), nullptr);
}

TEST_F(SavedLayoutTest, CargoIsHandedOutAfreshOnANewLevel)
{
    const std::string layout =
        "{\"ID\":\"cabin\",\"GridPosition\":{\"x\":5,\"y\":2},\"Rotation\":0};"
        "{\"ID\":\"cargo_crate\",\"GridPosition\":{\"x\":3,\"y\":2},\"Rotation\":0}";
    ComposeWithLayout(layout, false);
    EXPECT_EQ(Parts().size(), 2u);
    ComposeWithLayout(layout, true);
    ASSERT_EQ(Parts().size(), 1u);
    EXPECT_EQ(Parts()[0].id, "cabin");
}

TEST_F(SavedLayoutTest, DamagedRecordsAreSkippedOneByOneWithALineEach)
{
    Captured log;
    Log::SetCapture(&Captured::Sink, &log);
    ComposeWithLayout(
        "{\"ID\":\"cabin\",\"GridPosition\":{\"x\":5,\"y\":2},\"Rotation\":0};"
        "{\"ID\":\"no_such_part\",\"GridPosition\":{\"x\":1,\"y\":1},\"Rotation\":0};"
        "not json at all;"
        ";"
        "{\"ID\":\"block_1x1\",\"GridPosition\":{\"x\":40,\"y\":-3},\"Rotation\":0};"
        "{\"ID\":\"block_3x1\",\"GridPosition\":{\"x\":8,\"y\":5},\"Rotation\":0};"
        "{\"ID\":\"block_2x1\",\"GridPosition\":{\"x\":1,\"y\":4},\"Rotation\":2147483647}");
    Log::SetCapture(nullptr, nullptr);

    const auto parts = Parts();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].id, "cabin");
    EXPECT_EQ(parts[1].id, "block_2x1");
    EXPECT_EQ(parts[1].rotation, 3) << "2147483647 quarter turns are three";
    // unknown id, two that do not parse (the empty piece among them), two outside the grid
    EXPECT_EQ(log.lines.size(), 5u);
    for (const auto& line : log.lines) EXPECT_NE(line.find("saved layout"), std::string::npos) << line;
}

std::string Record(const char* id, Vector2Int cell, int rotation = 0)
{
    return "{\"ID\":\"" + std::string(id) + "\",\"GridPosition\":{\"x\":" + std::to_string(cell.x) +
           ",\"y\":" + std::to_string(cell.y) + "},\"Rotation\":" + std::to_string(rotation) + "}";
}

std::string Repeated(const std::string& record, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) text += (i ? ";" : "") + record;
    return text;
}

// Save writes one record per part, parts never share a cell and there is one main part: a
// layout that breaks those rules was damaged, and only what can be sound of it comes back.
TEST_F(SavedLayoutTest, RecordsThatCannotAllBeSoundAreSkippedWithFoldedLines)
{
    std::string everyCell;  // the 9 x 6 grid full of single blocks
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 6; ++y) everyCell += (everyCell.empty() ? "" : ";") + Record("block_1x1", {x, y});
    const struct {
        const char* name;
        std::string layout;
        std::size_t parts;
        std::vector<Summary> first;  // the first parts restored, in order
        std::size_t lines;
    } cases[] = {
        // block_2x1 at (4, 2) would cover (5, 2), the cabin's pivot.
        {"a cell taken", Record("cabin", {5, 2}) + ";" + Record("block_2x1", {4, 2}) + ";" + Record("block_1x1", {0, 0}),
         2, {{"cabin", {5, 2}, 0}, {"block_1x1", {0, 0}, 0}}, 1},
        // Turned twice, block_2x1 at (6, 2) covers (5, 2) too.
        {"a cell taken after turning", Record("cabin", {5, 2}) + ";" + Record("block_2x1", {6, 2}, 2), 1,
         {{"cabin", {5, 2}, 0}}, 1},
        {"a second main part", Record("cabin", {5, 2}) + ";" + Record("cabin", {1, 1}), 1, {{"cabin", {5, 2}, 0}}, 1},
        // Read only up to the grid's 54 cells: 52 copies skipped, ten told, the rest counted.
        {"20,000 stacked copies", Record("cabin", {5, 2}) + ";" + Repeated(Record("block_1x1", {0, 0}), 20000), 2,
         {{"cabin", {5, 2}, 0}, {"block_1x1", {0, 0}, 0}}, 12},
        {"more records than cells", everyCell + ";" + Record("cabin", {5, 2}), 54, {{"block_1x1", {0, 0}, 0}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Captured log;
        Log::SetCapture(&Captured::Sink, &log);
        ComposeWithLayout(c.layout);
        Log::SetCapture(nullptr, nullptr);

        const std::vector<Summary> parts = Parts();
        ASSERT_EQ(parts.size(), c.parts);
        EXPECT_EQ(std::vector<Summary>(parts.begin(), parts.begin() + static_cast<long>(c.first.size())), c.first);
        EXPECT_EQ(log.lines.size(), c.lines);
        for (const auto& line : log.lines) EXPECT_NE(line.find("saved layout"), std::string::npos) << line;
        // What is restored is a sound grid: it saves back as exactly the parts kept.
        game->Resolve<SignalBus>().Fire<VehicleReadyEvent>();
        EXPECT_EQ(Json::Split(PlayerPrefs::GetString("PlayerSavedParts")).size(), c.parts);
    }
}

// The first launch assembles at once, with no garage to mend a layout in: a stored one that
// cannot make a vehicle gives way to the starter vehicle.
TEST(FirstLaunchLayoutTest, AStoredLayoutThatCannotMakeAVehicleGivesWayToTheStarterVehicle)
{
    // The starter layout without its wheels: the crate holds on through the blocks.
    const std::string sound = Record("cabin", {5, 2}) + ";" + Record("block_2x1", {2, 1}) + ";" +
                              Record("block_3x1", {4, 1}) + ";" + Record("cargo_crate", {3, 2});
    const struct {
        const char* name;
        std::string layout;
        bool starter;
    } cases[] = {
        {"no main part", Record("block_3x1", {4, 1}) + ";" + Record("cargo_crate", {3, 2}), true},
        {"nothing connected to the main part", Record("cabin", {5, 2}) + ";" + Record("cargo_crate", {0, 5}), true},
        {"every record broken", "not json;{\"ID\":7};;" + Record("no_such_part", {1, 1}), true},
        {"a layout that makes a vehicle", sound, false},
    };
    std::vector<std::string> starter;
    {
        test::HeadlessGame fresh;
        fresh.RunFrames(2);  // Initialize assembles on the first frame
        for (auto& ref : fresh.Resolve<IGridPartSpawner>().SpawnedParts())
            if (GridPart* p = ref.Get()) starter.push_back(p->GetCarPart().Info().Id());
    }
    ASSERT_EQ(starter.size(), 6u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Captured log;
        Log::SetCapture(&Captured::Sink, &log);
        test::HeadlessGame game([&] {
            PlayerPrefsService::SetStringValue(PlayerPrefsService::PlayerSavedParts, c.layout);
            PlayerPrefsService::SetBoolValue(PlayerPrefsService::PartsSaved, true);
        });
        game.RunFrames(2);
        Log::SetCapture(nullptr, nullptr);

        auto* vehicle = game.scene().FindObjectOfType<VehicleWrapper>(true);
        ASSERT_NE(vehicle, nullptr);
        std::vector<std::string> ids;
        for (auto& ref : game.Resolve<IGridPartSpawner>().SpawnedParts()) {
            GridPart* p = ref.Get();
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->transform().parent(), &vehicle->transform())
                << p->GetCarPart().Info().Id() << " is not part of the vehicle";
            ids.push_back(p->GetCarPart().Info().Id());
        }
        if (c.starter) {
            EXPECT_EQ(ids, starter);
            EXPECT_TRUE(std::any_of(log.lines.begin(), log.lines.end(), [](const std::string& line) {
                return line.find("starter vehicle") != std::string::npos;
            }));
        } else {
            EXPECT_EQ(ids, (std::vector<std::string>{"cabin", "block_2x1", "block_3x1", "cargo_crate"}));
        }
    }
}

TEST_F(SavedLayoutTest, ARecordLackingAMemberIsRestoredWithItsDefaultAndSavedCompleteAgain)
{
    // An older save, or one damaged by hand: no "Rotation" for the block, and a member this build
    // does not know. Neither may cost the player the part.
    ComposeWithLayout(
        "{\"ID\":\"cabin\",\"GridPosition\":{\"x\":5,\"y\":2},\"Rotation\":0};"
        "{\"ID\":\"block_2x1\",\"GridPosition\":{\"x\":3,\"y\":2},\"Paint\":\"red\"}");
    ASSERT_EQ(Parts(), (std::vector<Summary>{{"cabin", {5, 2}, 0}, {"block_2x1", {3, 2}, 0}}));

    game->Resolve<SignalBus>().Fire<VehicleReadyEvent>();
    EXPECT_EQ(PlayerPrefs::GetString("PlayerSavedParts"),
              "{\"ID\":\"cabin\",\"GridPosition\":{\"x\":5,\"y\":2},\"Rotation\":0};"
              "{\"ID\":\"block_2x1\",\"GridPosition\":{\"x\":3,\"y\":2},\"Rotation\":0}");
}

TEST_F(SavedLayoutTest, AStoredRotationTurnsThePartItsCountModFourAndANegativeOneNotAtAll)
{
    // block_2x1 has its second cell at (1, 0) from the pivot; each clockwise turn moves it on.
    const Vector2Int cellAfter[] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
    const struct {
        int stored;
        int turns;
    } cases[] = {{-1, 0}, {-5, 0}, {0, 0}, {3, 3}, {4, 0}, {7, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ComposeWithLayout("{\"ID\":\"block_2x1\",\"GridPosition\":{\"x\":1,\"y\":4},\"Rotation\":" +
                          std::to_string(c.stored) + "}");
        ASSERT_EQ(spawner().SpawnedParts().size(), 1u);
        const GridPart& part = *spawner().SpawnedParts()[0].Get();
        EXPECT_EQ(part.Rotation(), c.turns);
        EXPECT_EQ(part.AdditionalDimensions(), std::vector<Vector2Int>{cellAfter[c.turns]});

        game->Resolve<SignalBus>().Fire<VehicleReadyEvent>();
        EXPECT_EQ(PlayerPrefs::GetString("PlayerSavedParts"),
                  "{\"ID\":\"block_2x1\",\"GridPosition\":{\"x\":1,\"y\":4},\"Rotation\":" +
                      std::to_string(c.turns) + "}");
    }
}

TEST_F(SavedLayoutTest, StatTotalsTruncateTheirFloatProducts)
{
    Compose();
    PartInfo& block = *game->content.FindGridPart("block_1x1")->Prefab().info;
    PartInfo::Definition d{PartType::Block, block.Id(), block.PartName(), block.Size(), 0.53f, 1, 0, 0, 0, {}};
    block = PartInfo(d);
    game->input.Press({10, 10});
    game->RunFrames(1);
    ASSERT_TRUE(spawner().Spawn(game->content.FindGridPart("block_1x1")->Prefab()));
    EXPECT_EQ(spawner().CurrentStats().at(CarPartStatsType::WEIGHT), 52);
}

}  // namespace
}  // namespace bc
