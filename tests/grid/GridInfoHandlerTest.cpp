// The grid facade: locating cells from grid-local points, recolouring by mutual contact,
// extracting parts, cell world positions, and the directed walk the assembly relies on.
#include <gmock/gmock.h>

#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "grid/CellVisual.h"
#include "grid/GridFixture.h"
#include "grid/GridInfo.h"
#include "grid/GridInfoHandler.h"
#include "support/FakeGridConstructor.h"

namespace bc {
namespace {

using ::testing::ElementsAre;

struct PointCase {
    Vector2Int rect;
    Vector2 cellSize;
    Vector3 point;
    std::optional<Vector2Int> cell;
};

class FindCellTest : public ::testing::TestWithParam<PointCase> {};

TEST_P(FindCellTest, PointLiesInOneHalfOpenCellOrOutside)
{
    const PointCase& c = GetParam();
    test::FakeGridConstructor constructor(GridInfo::Make(c.rect, c.cellSize));
    const GridInfoHandler handler(constructor);
    const Vector2 p{c.point.x, c.point.y};

    EXPECT_EQ(handler.FindCell(c.point), c.cell);
    // The corners are the outer edges of the cell area: outside exactly when in no cell.
    EXPECT_EQ(handler.CheckIfNotInGrid(p), !c.cell.has_value());
    int holders = 0;
    for (int x = 0; x < c.rect.x; ++x)
        for (int y = 0; y < c.rect.y; ++y) holders += handler.CheckIfInCell(p, x, y);
    EXPECT_EQ(holders, c.cell ? 1 : 0);
    EXPECT_EQ(handler.GridRect(), c.rect);
    EXPECT_EQ(handler.GridWidth(), c.rect.x);
    EXPECT_EQ(handler.GridHeight(), c.rect.y);
}

constexpr Vector2Int kRect{5, 4};  // offset (-2.5, -2): cell (0,0) is [-2.5,-1.5) x [-2,-1)
constexpr Vector2 kUnit{1, 1};
INSTANTIATE_TEST_SUITE_P(
    Points, FindCellTest,
    ::testing::Values(
        PointCase{kRect, kUnit, {-2.5f, -2, 0}, Vector2Int{0, 0}},          // lower-left outer corner
        PointCase{kRect, kUnit, {-2.0f, -1.5f, 0}, Vector2Int{0, 0}},
        PointCase{kRect, kUnit, {-1.5f, -1.999f, 0}, Vector2Int{1, 0}},     // shared edge: right cell
        PointCase{kRect, kUnit, {-2.2f, -1, 0}, Vector2Int{0, 1}},          // shared edge: upper cell
        PointCase{kRect, kUnit, {-1.5f, -1, 0}, Vector2Int{1, 1}},          // shared corner
        PointCase{kRect, kUnit, {2.4999f, 1.9999f, 0}, Vector2Int{4, 3}},
        PointCase{kRect, kUnit, {0.3f, 0.3f, 9}, Vector2Int{2, 2}},         // z is ignored
        PointCase{kRect, kUnit, {2.5f, 0, 0}, std::nullopt},                // right outer edge
        PointCase{kRect, kUnit, {0, 2, 0}, std::nullopt},                   // upper outer edge
        PointCase{kRect, kUnit, {-2.5001f, 0, 0}, std::nullopt},
        PointCase{kRect, kUnit, {0, -2.0001f, 0}, std::nullopt},
        PointCase{{4, 3}, {2, 0.5f}, {-4, -0.75f, 0}, Vector2Int{0, 0}},    // offset (-4, -0.75)
        PointCase{{4, 3}, {2, 0.5f}, {0, 0.25f, 0}, Vector2Int{2, 2}},
        PointCase{{4, 3}, {2, 0.5f}, {3.9f, 0.74f, 0}, Vector2Int{3, 2}},
        PointCase{{4, 3}, {2, 0.5f}, {4, 0, 0}, std::nullopt}));

class GridInfoHandlerTest : public test::GridFixture {
protected:
    void Record(std::initializer_list<GridPart*> parts)
    {
        for (GridPart* p : parts) handler.RecordPart(*p);
    }
    Color Ok() const { return GridPart::TemplateValues{}.ok; }
    Color NotOk() const { return GridPart::TemplateValues{}.notOk; }

    test::FakeGridConstructor constructor{GridInfo::Make({5, 4}, {1, 1})};
    GridInfoHandler handler{constructor};
    GridInfo& grid = constructor.Info();
};

TEST_F(GridInfoHandlerTest, ConnectionsCheckColoursByMutualContact)
{
    // p points at a (which points back) and at b (which does not).
    GridPart& p = Part("p", {1, 1}, {}, {{1, 0}, {0, 1}});
    GridPart& a = Part("a", {2, 1}, {}, {{-1, 0}});
    GridPart& b = Part("b", {1, 2});
    Record({&p, &a, &b});

    handler.ConnectionsCheck(p);
    EXPECT_EQ(p.CurrentLook(), Ok());
    EXPECT_EQ(a.CurrentLook(), Ok());
    EXPECT_EQ(b.CurrentLook(), Ok());  // every listed neighbour, one-sided or not

    // b has no mutual contact: it turns unconnected and leaves its neighbours alone.
    GridPart& q = Part("q", {0, 2}, {}, {{1, 0}});
    Record({&q});
    q.ConnectChangeMaterial(true);
    handler.ConnectionsCheck(q);
    EXPECT_EQ(q.CurrentLook(), NotOk());
    EXPECT_EQ(b.CurrentLook(), Ok());
}

TEST_F(GridInfoHandlerTest, ExtractingRecolourNeighboursThatLostTheirOnlyContact)
{
    // p connects a and b; a also touches d, b touches nothing else.
    GridPart& p = Part("p", {2, 1}, {}, {{-1, 0}, {1, 0}});
    GridPart& a = Part("a", {1, 1}, {}, {{1, 0}, {0, 1}});
    GridPart& b = Part("b", {3, 1}, {{0, -1}}, {{-1, 0}});
    GridPart& d = Part("d", {1, 2}, {}, {{0, -1}});
    Record({&p, &a, &b, &d});
    for (GridPart* part : {&p, &a, &b, &d}) handler.ConnectionsCheck(*part);
    for (GridPart* part : {&p, &a, &b, &d}) ASSERT_EQ(part->CurrentLook(), Ok());

    handler.ExtractPart(p);

    EXPECT_TRUE(grid.Item(2, 1).IsEmpty());
    EXPECT_EQ(b.CurrentLook(), NotOk());
    EXPECT_EQ(a.CurrentLook(), Ok());
    EXPECT_EQ(d.CurrentLook(), Ok());
    EXPECT_EQ(grid.Item(3, 0).PartInCell(), &b);
}

TEST_F(GridInfoHandlerTest, ExtractingAPartWhoseCellsAreNotItsOwnChangesNothing)
{
    GridPart& a = Part("a", {1, 1}, {{1, 0}}, {{0, 1}});
    GridPart& b = Part("b", {1, 2}, {}, {{0, -1}});
    Record({&a, &b});
    handler.ConnectionsCheck(a);

    const struct {
        const char* what;
        Vector2Int pivot;
        std::vector<Vector2Int> dims;
    } strangers[] = {{"on another part", {2, 1}, {}}, {"half on another part", {0, 1}, {{1, 0}}},
                     {"half outside", {4, 3}, {{1, 0}}}};
    for (const auto& s : strangers) {
        GridPart& stranger = Part("s", s.pivot, s.dims, {{0, 1}, {0, -1}, {-1, 0}});
        handler.ExtractPart(stranger);
        EXPECT_EQ(grid.Item(1, 1).PartInCell(), &a) << s.what;
        EXPECT_EQ(grid.Item(2, 1).PartInCell(), &a) << s.what;
        EXPECT_EQ(a.CurrentLook(), Ok()) << s.what;
        EXPECT_EQ(b.CurrentLook(), Ok()) << s.what;
    }
}

TEST_F(GridInfoHandlerTest, CellWorldPositionIsTheCellCentreInTheScene)
{
    // Each cell's centre marker carries its column in x and its row in y.
    GridInfo::Cells cells(3, std::vector<GridCellInfo>(2));
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y) {
            GameObject& cell = scene().CreateGameObject("cell");
            GameObject& center = scene().CreateGameObject("center", &cell.transform());
            center.transform().SetLocalPosition({static_cast<float>(x) * 10, static_cast<float>(y) * 100, 7});
            auto& visual = cell.AddComponent<CellVisual>();
            visual.SetCenter(&center.transform());
            cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = GridCellInfo(&visual);
        }
    test::FakeGridConstructor withVisuals(GridInfo::Make({3, 2}, {1, 1}, std::move(cells)));
    const GridInfoHandler visualHandler(withVisuals);
    EXPECT_EQ(visualHandler.GetCellWorldPosition(Vector2Int{2, 1}), Vector3(20, 100, 7));
    EXPECT_EQ(visualHandler.GetCellWorldPosition(1, 0), Vector3(10, 0, 7));
}

// The vehicle is what a directed depth-first walk over the neighbour lists reaches from the
// main part.
TEST_F(GridInfoHandlerTest, WalkFollowsNeighbourListsDepthFirstAndOneWay)
{
    GridPart& main = Part("main", {0, 1}, {}, {{1, 0}, {0, 1}});
    GridPart& b = Part("b", {1, 1}, {}, {{-1, 0}, {1, 0}, {1, 1}});  // back to main, twice to e
    GridPart& e = Part("e", {2, 1}, {{0, 1}});                       // no connection points
    GridPart& f = Part("f", {0, 2});
    GridPart& pointsAtMain = Part("d", {0, 0}, {}, {{0, 1}});  // main does not point at it
    GridPart& pointsAtE = Part("c", {3, 1}, {}, {{-1, 0}});
    Record({&main, &b, &e, &f, &pointsAtMain, &pointsAtE});

    EXPECT_THAT(test::WalkConnected(handler, main), ElementsAre(&main, &b, &e, &f));
    EXPECT_THAT(test::WalkConnected(handler, pointsAtMain), ElementsAre(&pointsAtMain, &main, &b, &e, &f));
}

}  // namespace
}  // namespace bc
