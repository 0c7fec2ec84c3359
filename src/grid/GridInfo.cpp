#include "grid/GridInfo.h"

#include <algorithm>
#include <stdexcept>

#include "grid/GridPart.h"

namespace bc {

namespace {

// A negative size counts as zero: such a grid has no cells and every cell test answers "outside".
std::size_t Extent(int n) { return static_cast<std::size_t>(std::max(n, 0)); }

void RequireShape(const GridInfo::Cells& cells, Vector2Int rect)
{
    bool ok = cells.size() == Extent(rect.x);
    for (const auto& column : cells) ok = ok && column.size() == Extent(rect.y);
    if (!ok) throw std::invalid_argument("grid cells must be Rect.x columns of Rect.y cells");
}

}  // namespace

GridInfo::GridInfo(Cells cells, Vector3 bottomLeftCorner, Vector3 topRightCorner, Vector2 cellSize, Vector2Int rect,
                   Vector3 offset)
    : _cells(std::move(cells)),
      _bottomLeftCorner(bottomLeftCorner),
      _topRightCorner(topRightCorner),
      _cellSize(cellSize),
      _rect(rect),
      _offset(offset.x, offset.y)
{
    RequireShape(_cells, _rect);
}

Vector2 GridInfo::CenteredOffset(Vector2Int rect, Vector2 cellSize)
{
    return {static_cast<float>(rect.x) * -0.5f * cellSize.x, static_cast<float>(rect.y) * -0.5f * cellSize.y};
}

GridInfo GridInfo::Make(Vector2Int rect, Vector2 cellSize, Cells cells)
{
    if (cells.empty()) cells.assign(Extent(rect.x), std::vector<GridCellInfo>(Extent(rect.y)));
    const Vector2 offset = CenteredOffset(rect, cellSize);
    return GridInfo(std::move(cells), {offset.x, offset.y, 0}, {-offset.x, -offset.y, 0}, cellSize, rect,
                    {offset.x, offset.y, 0});
}

bool GridInfo::Contains(Vector2Int cell) const
{
    return cell.x >= 0 && cell.y >= 0 && cell.x < _rect.x && cell.y < _rect.y;
}

bool GridInfo::CheckCellValidity(Vector2Int cell, const std::string& checkingID) const
{
    if (!Contains(cell)) return false;
    const GridPart* occupant = Item(cell.x, cell.y).PartInCell();
    // A part never blocks itself, so it can be tested at a place overlapping its recorded one.
    return occupant == nullptr || occupant->Id() == checkingID;
}

bool GridInfo::CheckPartValidity(Vector2Int pivot, const std::vector<Vector2Int>& additionalDimensions,
                                 const std::string& checkingID) const
{
    if (!CheckCellValidity(pivot, checkingID)) return false;
    for (const Vector2Int& d : additionalDimensions)
        if (!CheckCellValidity(pivot + d, checkingID)) return false;
    return true;
}

// Recording and clearing come without a validity test for stored and starter layouts. A damaged
// stored pivot or offset must not index outside the cell array, so such cells are skipped.
void GridInfo::RecordInCell(Vector2Int cell, GridPart& part)
{
    if (Contains(cell)) Item(cell.x, cell.y).SetPartInCell(&part);
}

void GridInfo::RecordPart(Vector2Int pivot, const std::vector<Vector2Int>& additionalDimensions, GridPart& part)
{
    RecordInCell(pivot, part);
    for (const Vector2Int& d : additionalDimensions) RecordInCell(pivot + d, part);
}

void GridInfo::ClearCell(Vector2Int cell)
{
    if (Contains(cell)) Item(cell.x, cell.y).SetPartInCell(nullptr);
}

void GridInfo::ClearPart(Vector2Int pivot, const std::vector<Vector2Int>& additionalDimensions)
{
    ClearCell(pivot);
    for (const Vector2Int& d : additionalDimensions) ClearCell(pivot + d);
}

bool GridInfo::CheckConnectionsLazy(Vector2Int pivot, const std::vector<Vector2Int>& connectors,
                                    const std::string& checkedID) const
{
    for (const Vector2Int& c : connectors) {
        const Vector2Int n = pivot + c;
        if (!Contains(n)) continue;
        const GridPart* neighbour = Item(n.x, n.y).PartInCell();
        if (neighbour == nullptr) continue;
        // The neighbour's connection points start from its own pivot, not from the cell we hit.
        for (const Vector2Int& q : neighbour->ConnectionPoints()) {
            const Vector2Int m = neighbour->PivotPos() + q;
            if (!Contains(m)) continue;
            const GridPart* back = Item(m.x, m.y).PartInCell();
            if (back != nullptr && back->Id() == checkedID) return true;
        }
    }
    return false;
}

std::vector<GridPart*> GridInfo::CheckConnectionsNonLazy(Vector2Int pivot, const std::vector<Vector2Int>& connectors) const
{
    std::vector<GridPart*> neighbours;
    for (const Vector2Int& c : connectors) {
        const Vector2Int n = pivot + c;
        if (!Contains(n)) continue;
        if (GridPart* occupant = Item(n.x, n.y).PartInCell()) neighbours.push_back(occupant);
    }
    return neighbours;
}

}  // namespace bc
