// The grid model: its geometry, which cells a part may take, recording, and the two
// neighbourhood queries.
#include <gmock/gmock.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "grid/GridInfo.h"
#include "grid/GridFixture.h"

namespace bc {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks the grid model on small grids: its geometry first, then which cells a part may take,
// recording and clearing, and last the two neighbourhood queries. A part counts as being on the
// grid only once RecordPart has stored it, so tests that need occupied cells build parts with the
// fixture's Part helper and record them before asking anything. The validity checks take an id and
// let a part reuse the cells it already holds. The non-lazy query lists the parts found at the
// given connectors, while the lazy one answers whether a neighbour's own connectors point back.
TEST(GridInfoMakeTest, CellAreaIsCentredOnTheGridOrigin)
{
    // The offset is minus half the grid's extent on each axis. A 4 by 3 grid of 2 by 0.5 cells
    // spans 8 by 1.5, so its bottom left corner lies at (-4, -0.75) and the top right one mirrors
    // it.
    const struct {
        Vector2Int rect;
        Vector2 cellSize;
        Vector2 offset;
    } cases[] = {{{5, 4}, {1, 1}, {-2.5f, -2}}, {{4, 3}, {2, 0.5f}, {-4, -0.75f}}, {{1, 1}, {3, 3}, {-1.5f, -1.5f}}};
    for (const auto& c : cases) {
        const GridInfo grid = GridInfo::Make(c.rect, c.cellSize);
        EXPECT_EQ(grid.Offset(), c.offset);
        EXPECT_EQ(grid.BottomLeftCorner(), Vector3(c.offset, 0));
        EXPECT_EQ(grid.TopRightCorner(), Vector3(-c.offset, 0));
        EXPECT_EQ(grid.Rect(), c.rect);
        EXPECT_EQ(grid.CellSize(), c.cellSize);
        // Subtracting 1 from both axes gives the last cell inside, (4, 3) for the 5 by 4 grid.
        EXPECT_TRUE(grid.Contains(c.rect - 1));
        // One step past each of the four sides. Indices start at 0, so rect.x and rect.y are
        // themselves already outside.
        for (Vector2Int outside : {Vector2Int{-1, 0}, Vector2Int{0, -1}, Vector2Int{c.rect.x, 0}, Vector2Int{0, c.rect.y}})
            EXPECT_FALSE(grid.Contains(outside));
    }
}

// Every lookup indexes the array after testing against Rect, so the two must agree.
TEST(GridInfoMakeTest, CellArrayOfAnotherShapeIsRejected)
{
    using Cells = GridInfo::Cells;
    // The outer vector holds the columns (x) and each inner one the rows (y), so 5 by 4 needs five
    // vectors of four. The shapes here are one column short, one row short throughout, and short
    // in the last column alone, which a check of only the first column would let through.
    const Cells wrong[] = {Cells(4, std::vector<GridCellInfo>(4)), Cells(5, std::vector<GridCellInfo>(3)),
                           Cells{std::vector<GridCellInfo>(4), std::vector<GridCellInfo>(4),
                                 std::vector<GridCellInfo>(4), std::vector<GridCellInfo>(4), std::vector<GridCellInfo>(2)}};
    for (const Cells& cells : wrong) EXPECT_THROW(GridInfo::Make({5, 4}, {1, 1}, cells), std::invalid_argument);
    EXPECT_NO_THROW(GridInfo::Make({-2, 3}, {1, 1}));  // no cells at all: every cell is outside
}

class GridInfoTest : public test::GridFixture {
protected:
    // Built anew for each test, so every test starts with empty cells from (0, 0) to (4, 3).
    GridInfo grid = GridInfo::Make({5, 4}, {1, 1});
};

// A occupies (1,1) and (2,1); B occupies (3,1) and (3,2).
TEST_F(GridInfoTest, PartValidityTable)
{
    GridPart& a = Part("a", {1, 1}, {{1, 0}});
    GridPart& b = Part("b", {3, 1}, {{0, 1}});
    grid.RecordPart(a.PivotPos(), a.AdditionalDimensions(), a);
    grid.RecordPart(b.PivotPos(), b.AdditionalDimensions(), b);
    const struct {
        const char* what;
        Vector2Int pivot;
        // Offsets from the pivot, whose own cell is implied. Pivot (0, 3) with (0, -1) and (4, 0)
        // takes (0, 3), (0, 2) and (4, 3).
        std::vector<Vector2Int> dims;
        // The id of the part asking. Parts made as "a" and "b" answer to "pa" and "pb"; "pc"
        // belongs to no recorded part, so it owns no cell.
        const char* id;
        bool valid;
    } cases[] = {
        {"pivot left of the grid", {-1, 0}, {}, "pc", false},
        {"pivot right of the grid", {5, 0}, {}, "pc", false},
        {"pivot above the grid", {0, 4}, {}, "pc", false},
        {"empty cell", {0, 0}, {}, "pc", true},
        {"part spanning empty cells", {0, 3}, {{0, -1}, {4, 0}}, "pc", true},
        {"own recorded cells", {1, 1}, {{1, 0}}, "pa", true},
        {"own cells, other orientation", {2, 1}, {{-1, 0}}, "pa", true},
        {"own cell and one of another part", {2, 1}, {{1, 0}}, "pa", false},
        {"another part's cell", {0, 1}, {{1, 0}}, "pc", false},
        {"other cell leaves the grid", {4, 3}, {{1, 0}}, "pc", false},
    };
    for (const auto& c : cases) EXPECT_EQ(grid.CheckPartValidity(c.pivot, c.dims, c.id), c.valid) << c.what;
    // The single-cell check follows the same ownership rule: (3, 2) is B's second cell, closed to
    // A and open to B.
    EXPECT_FALSE(grid.CheckCellValidity({3, 2}, "pa"));
    EXPECT_TRUE(grid.CheckCellValidity({3, 2}, "pb"));
}

TEST_F(GridInfoTest, DestroyedPartFreesItsCellsWithoutClearing)
{
    GridPart& a = Part("a", {1, 1}, {{1, 0}});
    // The probe is never recorded, it only asks. From (1, 0) its connectors reach (1, 1) and (2,
    // 1), both held by a, so a is listed twice.
    GridPart& probe = Part("probe", {1, 0}, {}, {{0, 1}, {1, 1}});
    grid.RecordPart(a.PivotPos(), a.AdditionalDimensions(), a);
    ASSERT_THAT(grid.CheckConnectionsNonLazy(probe.PivotPos(), probe.ConnectionPoints()), ElementsAre(&a, &a));

    GameObject::Destroy(&a.gameObject());
    // The frame lets the destruction take effect before the grid is read again.
    RunFrames(1);

    EXPECT_TRUE(grid.Item(1, 1).IsEmpty());
    EXPECT_TRUE(grid.Item(2, 1).IsEmpty());
    // An id other than a's, so the cells must be free in themselves and not merely a's own.
    EXPECT_TRUE(grid.CheckPartValidity({1, 1}, {{1, 0}}, "pother"));
    EXPECT_THAT(grid.CheckConnectionsNonLazy(probe.PivotPos(), probe.ConnectionPoints()), IsEmpty());
    EXPECT_FALSE(grid.CheckConnectionsLazy({1, 0}, {{0, 1}}, "pprobe"));
}

// Forced placement records without a test; a damaged stored position must stay inside the
// array (ASan reports any write outside it).
TEST_F(GridInfoTest, RecordingAndClearingSkipCellsOutsideTheGrid)
{
    GridPart& a = Part("a", {4, 3});
    const std::vector<Vector2Int> dims{{1, 0}, {0, 1}, {-1, 0}, {-5, -4}, {-400, 900}};
    // The cells come to (4, 3), (5, 3), (4, 4), (3, 3), (-1, -1) and (-396, 903). Only the pivot
    // and (3, 3) are inside; the others are skipped without stopping the rest.
    grid.RecordPart({4, 3}, dims, a);
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 4; ++y) {
            const bool expected = y == 3 && (x == 3 || x == 4);
            EXPECT_EQ(grid.Item(x, y).PartInCell(), expected ? &a : nullptr) << x << "," << y;
        }

    GridPart& b = Part("b", {3, 3});
    grid.RecordPart({3, 3}, {}, b);  // recording overwrites what a cell held
    EXPECT_EQ(grid.Item(3, 3).PartInCell(), &b);

    // The pivot (7, 3) is itself outside, yet its offsets still count: -3 and -4 reach (4, 3) and
    // (3, 3). Those hold different parts, a and b, and both are emptied because clearing goes by
    // cell and not by owner.
    grid.ClearPart({7, 3}, {{-3, 0}, {-4, 0}, {20, 20}, {-1000, -1000}});
    grid.ClearCell({-1, -1});
    EXPECT_TRUE(grid.Item(3, 3).IsEmpty());
    EXPECT_TRUE(grid.Item(4, 3).IsEmpty());
}

TEST_F(GridInfoTest, NeighbourListKeepsConnectorOrderAndRepeats)
{
    GridPart& below = Part("below", {2, 0});
    GridPart& twoCell = Part("two", {2, 2}, {{1, 0}});
    for (GridPart* p : {&below, &twoCell}) grid.RecordPart(p->PivotPos(), p->AdditionalDimensions(), *p);

    // Connectors: below, the two-cell part twice, an empty cell, two cells outside the grid.
    const std::vector<Vector2Int> connectors{{0, -1}, {0, 1}, {1, 1}, {-1, 0}, {-3, 0}, {5, 5}};
    // From (2, 1) the first three connectors reach (2, 0), (2, 2) and (3, 2). The last two belong
    // to one part, which is not merged into a single entry.
    EXPECT_THAT(grid.CheckConnectionsNonLazy({2, 1}, connectors), ElementsAre(&below, &twoCell, &twoCell));
    EXPECT_THAT(grid.CheckConnectionsNonLazy({2, 1}, {}), IsEmpty());
}

struct MutualCase {
    const char* name;
    std::vector<Vector2Int> connectors;  // of part "a" at (1, 1)
    Vector2Int neighbourPivot;
    std::vector<Vector2Int> neighbourDims;
    // Offsets from neighbourPivot, even when a touches another of the neighbour's cells.
    std::vector<Vector2Int> neighbourConnectors;
    bool mutual;
    int listed;  // times the neighbour appears in a's neighbour list
};

// The fixture already derives from the test base class, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class MutualConnectionTest : public test::GridFixture, public ::testing::WithParamInterface<MutualCase> {};

TEST_P(MutualConnectionTest, AnswersWhetherSomeNeighbourPointsBack)
{
    const MutualCase& c = GetParam();
    GridInfo grid = GridInfo::Make({5, 4}, {1, 1});
    GridPart& a = Part("a", {1, 1}, {}, c.connectors);
    GridPart& n = Part("n", c.neighbourPivot, c.neighbourDims, c.neighbourConnectors);
    grid.RecordPart(a.PivotPos(), a.AdditionalDimensions(), a);
    grid.RecordPart(n.PivotPos(), n.AdditionalDimensions(), n);

    EXPECT_EQ(grid.CheckConnectionsLazy(a.PivotPos(), a.ConnectionPoints(), a.Id()), c.mutual);
    const std::vector<GridPart*> list = grid.CheckConnectionsNonLazy(a.PivotPos(), a.ConnectionPoints());
    // A neighbour counts once per connector that lands on it. With connectors (1, 0) and (2, 0)
    // from (1, 1), a two-cell n at (2, 1) and (3, 1) is counted twice, though the lazy query still
    // gives one yes.
    EXPECT_EQ(std::count(list.begin(), list.end(), &n), c.listed);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, MutualConnectionTest,
    ::testing::Values(
        MutualCase{"Mutual", {{1, 0}}, {2, 1}, {}, {{-1, 0}}, true, 1},
        // a reaches n, n does not reach a: not mutual, yet n is a's neighbour (the walk uses it).
        MutualCase{"OneSided", {{1, 0}}, {2, 1}, {}, {{0, 1}}, false, 1},
        MutualCase{"NeighbourWithoutConnectors", {{1, 0}}, {2, 1}, {}, {}, false, 1},
        // n occupies (3,1) and (2,1) with its pivot at (3,1); its points count from the pivot,
        // not from the cell a touched.
        MutualCase{"BackPointFromNeighbourPivotMisses", {{1, 0}}, {3, 1}, {{-1, 0}}, {{-1, 0}}, false, 1},
        MutualCase{"BackPointFromNeighbourPivotHits", {{1, 0}}, {3, 1}, {{-1, 0}}, {{-2, 0}}, true, 1},
        MutualCase{"BackPointOutsideGrid", {{-1, 0}}, {0, 1}, {}, {{-1, 0}, {0, 9}}, false, 1},
        MutualCase{"ConnectorOutsideGrid", {{-2, 0}, {0, 3}}, {2, 1}, {}, {{-1, 0}}, false, 0},
        MutualCase{"TwoConnectorsOnATwoCellNeighbour", {{1, 0}, {2, 0}}, {2, 1}, {{1, 0}}, {{-1, 0}}, true, 2}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace bc
