// The garage through the same pointer events a player makes: press, hold for the press-to-drag
// time, move, release. Parts come from the real content; the menu does not exist yet, so a
// part is taken from it by calling the spawner while the finger is down, as the menu will.
#include <gmock/gmock.h>

#include "messaging/GameEvents.h"
#include "messaging/GameSignals.h"
#include "engine/core/Log.h"
#include "engine/di/SignalBus.h"
#include "engine/platform/Haptics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "grid/GridInfo.h"
#include "grid/IGridConstructor.h"
#include "grid/IGridInfoHandler.h"
#include "grid/IGridPartSpawner.h"
#include "grid/GridPartMover.h"
#include "grid/GridPartSpawner.h"
#include "grid/PartTemplate.h"
#include "services/ICameraTransformer.h"
#include "services/PlayerPrefsService.h"
#include "support/HeadlessGame.h"
#include "parts/PartInfo.h"

namespace bc {
namespace {

using ::testing::ElementsAre;

class GarageFlowTest : public ::testing::Test {
protected:
    explicit GarageFlowTest(bool newPlayer = false)
    {
        // A returning player: no starter layout is built, the grid starts empty.
        game = newPlayer ? std::make_unique<test::HeadlessGame>()
                         : std::make_unique<test::HeadlessGame>(test::HeadlessGame::ReturningPlayer());
        Haptics::Clear();
        connections.push_back(bus().Subscribe<GameSignals::PartDeletedEvent>(
            [this](GameSignals::PartDeletedEvent& e) { deleted.push_back(e.Id); }));
        game->RunFrames(1);
    }

    SignalBus& bus() { return game->Resolve<SignalBus>(); }
    IGridPartSpawner& spawner() { return game->Resolve<IGridPartSpawner>(); }
    IGridInfoHandler& grid() { return game->Resolve<IGridInfoHandler>(); }
    const PartTemplate& Template(const char* id) { return game->content.FindGridPart(id)->Prefab(); }

    // Where the finger must be for the dragged part's pivot to land on `cell`: the mover adds
    // its touch offset to the finger before mapping it onto the grid.
    Vector2 FingerFor(Vector2Int cell)
    {
        const Vector2 screen = game->Resolve<ICameraTransformer>().GetScreenFormWorld(grid().GetCellWorldPosition(cell));
        return screen - game->content.settings.partMover->TouchPositionOffset();
    }
    // The screen point over a cell, for pressing the part that lies there.
    Vector2 Over(Vector2Int cell)
    {
        return game->Resolve<ICameraTransformer>().GetScreenFormWorld(grid().GetCellWorldPosition(cell));
    }
    Vector2 OffGrid() { return {20, 20}; }

    // Takes a part from the menu and drops it with the finger at `finger`.
    GridPart* SpawnAndDrop(const char* id, Vector2 finger)
    {
        game->input.Press(finger);
        game->RunFrames(1);
        if (!spawner().Spawn(Template(id))) return nullptr;
        GridPart* part = spawner().SpawnedParts().back().Get();
        game->input.Move(finger);
        game->RunFrames(2);
        game->input.Release(finger);
        game->RunFrames(2);
        return part;
    }
    // Holds a placed part long enough to drag it, moves it, and lets go.
    void DragPart(Vector2Int from, Vector2 finger)
    {
        game->input.Press(Over(from));
        game->RunFrames(30);  // half a second: past every part's press-to-drag time
        game->input.Move(finger);
        game->RunFrames(2);
        game->input.Release(finger);
        game->RunFrames(2);
    }
    void Tap(Vector2Int cell)
    {
        game->input.Press(Over(cell));
        game->RunFrames(2);
        game->input.Release(Over(cell));
        game->RunFrames(3);
    }
    GridPart* At(Vector2Int cell) { return game->Resolve<IGridConstructor>().Info().Item(cell.x, cell.y).PartInCell(); }

    std::unique_ptr<test::HeadlessGame> game;
    std::vector<std::string> deleted;
    std::vector<Connection> connections;
};

TEST_F(GarageFlowTest, AMenuPartDroppedOnAFreeCellIsPlacedWithALightPulse)
{
    GridPart* part = SpawnAndDrop("block_1x1", FingerFor({4, 3}));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->PivotPos(), Vector2Int(4, 3));
    EXPECT_TRUE(part->WasPlaced());
    EXPECT_EQ(At({4, 3}), part);
    EXPECT_THAT(Haptics::Played(), ElementsAre(HapticStrength::Light));
    EXPECT_TRUE(deleted.empty());
    // Made at the spawn point and moved under the grid, it lies in the grid's plane.
    Transform* gridTransform = &game->scene().Find("Grid")->transform();
    ASSERT_NE(gridTransform, nullptr);
    EXPECT_NEAR(glm::distance(part->transform().forward(), gridTransform->forward()), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(part->transform().up(), gridTransform->up()), 0, 1e-4f);
}

TEST_F(GarageFlowTest, DroppedOutsideTheGridIsDeletedAndItsUnitReturned)
{
    GridPart* part = SpawnAndDrop("block_2x1", OffGrid());
    ASSERT_NE(part, nullptr);
    EXPECT_THAT(deleted, ElementsAre("block_2x1")) << "the definition ID, not the object's";
    EXPECT_TRUE(spawner().SpawnedParts().empty());
    EXPECT_TRUE(Haptics::Played().empty());
    EXPECT_EQ(spawner().CurrentStats().at(CarPartStatsType::WEIGHT), 0);

    // A placed part dragged off the grid goes the same way.
    SpawnAndDrop("block_1x1", FingerFor({1, 1}));
    DragPart({1, 1}, OffGrid());
    EXPECT_THAT(deleted, ElementsAre("block_2x1", "block_1x1"));
    EXPECT_EQ(At({1, 1}), nullptr);
}

TEST_F(GarageFlowTest, AnLShapeIsPlacedAfterTheTurnsThatMakeItFit)
{
    // Fill the cells the L needs in its first two orientations at (4, 3), leaving only the
    // orientation two quarter turns on.
    const auto& dims = Template("block_L").values.additionalDimensions;
    ASSERT_FALSE(dims.empty());
    auto turned = [](Vector2Int d, int turns) {
        for (int i = 0; i < turns; ++i) d = {d.y, -d.x};
        return d;
    };
    const Vector2Int pivot{4, 3};
    std::vector<Vector2Int> blocked;
    for (int turns : {0, 1})
        for (Vector2Int d : dims) {
            const Vector2Int cell = pivot + turned(d, turns);
            bool neededLater = false;
            for (Vector2Int e : dims) neededLater = neededLater || pivot + turned(e, 2) == cell;
            if (!neededLater) blocked.push_back(cell);
        }
    for (Vector2Int cell : blocked) SpawnAndDrop("block_1x1", FingerFor(cell));
    Haptics::Clear();

    GridPart* l = SpawnAndDrop("block_L", FingerFor(pivot));
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->Rotation(), 2);
    EXPECT_EQ(l->PivotPos(), pivot);
    EXPECT_TRUE(l->WasPlaced());
    EXPECT_THAT(Haptics::Played(), ElementsAre(HapticStrength::Light));
}

TEST_F(GarageFlowTest, APlacedPartThatDoesNotFitReturnsToItsCellAndOrientation)
{
    GridPart* wide = SpawnAndDrop("block_3x1", FingerFor({1, 4}));
    ASSERT_NE(wide, nullptr);
    const int rotation = wide->Rotation();
    // Walls in every orientation around (7, 1): a 3×1 fits nowhere there.
    for (Vector2Int c : {Vector2Int(8, 1), Vector2Int(6, 1), Vector2Int(7, 2), Vector2Int(7, 0)})
        SpawnAndDrop("block_1x1", FingerFor(c));
    DragPart({1, 4}, FingerFor({7, 1}));
    EXPECT_EQ(wide->PivotPos(), Vector2Int(1, 4));
    EXPECT_EQ(wide->Rotation(), rotation);
    EXPECT_EQ(At({1, 4}), wide);
    EXPECT_TRUE(std::find(deleted.begin(), deleted.end(), "block_3x1") == deleted.end());
}

TEST_F(GarageFlowTest, TapTurnsToTheNextOrientationThatFits)
{
    GridPart* bar = SpawnAndDrop("block_2x1", FingerFor({4, 3}));
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->Rotation(), 0);
    // Block the cell one clockwise quarter turn would use, so the tap skips that orientation.
    const Vector2Int d = Template("block_2x1").values.additionalDimensions.at(0);
    SpawnAndDrop("block_1x1", FingerFor(Vector2Int(4, 3) + Vector2Int(d.y, -d.x)));
    Tap({4, 3});
    EXPECT_EQ(bar->Rotation(), 2);
    EXPECT_EQ(At({4, 3}), bar);
}

TEST_F(GarageFlowTest, ASecondCabinIsRefusedUntilTheFirstIsDeleted)
{
    ASSERT_NE(SpawnAndDrop("cabin", FingerFor({4, 3})), nullptr);
    EXPECT_NE(spawner().MainPart(), nullptr);
    game->input.Press(FingerFor({1, 1}));
    game->RunFrames(1);
    const std::size_t before = spawner().SpawnedParts().size();
    EXPECT_FALSE(spawner().Spawn(Template("cabin")));
    EXPECT_EQ(spawner().SpawnedParts().size(), before);
    game->input.Release(FingerFor({1, 1}));
    game->RunFrames(2);

    DragPart({4, 3}, OffGrid());
    EXPECT_EQ(spawner().MainPart(), nullptr);
    EXPECT_NE(SpawnAndDrop("cabin", FingerFor({2, 2})), nullptr);
}

TEST_F(GarageFlowTest, AfterTheVehicleIsReadyPressesNoLongerMoveParts)
{
    GridPart* part = SpawnAndDrop("block_1x1", FingerFor({4, 3}));
    ASSERT_NE(part, nullptr);
    bus().Fire<VehicleReadyEvent>();
    DragPart({4, 3}, OffGrid());
    EXPECT_TRUE(deleted.empty());
}

}  // namespace
}  // namespace bc
