/*
 * Answers placement, lookup and connection questions by passing a part's current pivot and offsets
 * to the shared GridInfo, and repaints parts when their links change. It keeps no state of its own
 * beyond two references, so a part's pivot and rotation must be up to date before a call. A move
 * runs as ExtractPart at the old place, a change of pivot or rotation, CheckPartValidity,
 * RecordPart, then ConnectionsCheck.
 */
#include "grid/GridInfoHandler.h"

#include "grid/GridInfo.h"
#include "grid/GridPart.h"
#include "grid/IGridConstructor.h"

namespace bc {

GridInfoHandler::GridInfoHandler(IGridConstructor& gridConstructor)
    : _gridInfo(gridConstructor.Info()), _gridConstructor(gridConstructor)
{
}

void GridInfoHandler::ExtractPart(GridPart& part)
{
    // Cells that are not all the part's own (it was never recorded here, or others hold them)
    // must not be cleared from under their owners.
    if (!CheckPartValidity(part)) return;
    // Clearing comes before the neighbour checks: while the part is still recorded, a neighbour
    // would find it and keep the connected look.
    _gridInfo.ClearPart(part.PivotPos(), part.AdditionalDimensions());
    // Neighbours that were connected only through this part turn to the unconnected look.
    for (GridPart* neighbour : GetAllConnectedTo(part)) ConnectionsCheck(*neighbour);
}

void GridInfoHandler::RecordPart(GridPart& part)
{
    // Overwrites whatever the cells held and changes no looks. ConnectionsCheck finds links only
    // after this, because it looks for the part's ID in the cells.
    _gridInfo.RecordPart(part.PivotPos(), part.AdditionalDimensions(), part);
}

void GridInfoHandler::ConnectionsCheck(GridPart& part)
{
    // A link must point both ways. A part at (2, 1) with connector (1, 0) reaches a neighbour at
    // (3, 1), which needs a point such as (-1, 0) leading back to (2, 1).
    if (_gridInfo.CheckConnectionsLazy(part.PivotPos(), part.ConnectionPoints(), part.Id())) {
        part.ConnectChangeMaterial(true);
        for (GridPart* neighbour : GetAllConnectedTo(part)) neighbour->ConnectChangeMaterial(true);
    } else {
        part.ConnectChangeMaterial(false);
    }
}

bool GridInfoHandler::CheckPartValidity(const GridPart& part) const
{
    return _gridInfo.CheckPartValidity(part.PivotPos(), part.AdditionalDimensions(), part.Id());
}

bool GridInfoHandler::CheckIfInCell(Vector2 currentLocalPosition, int i, int j) const
{
    // With offset (-3, -2) and unit cells, the point (-1, 0) is in cell (2, 2) and not in (1, 2).
    // The indices are not tested against the grid's size.
    const Vector2 offset = _gridInfo.Offset();
    const Vector2 size = _gridInfo.CellSize();
    const auto fi = static_cast<float>(i);
    const auto fj = static_cast<float>(j);
    // Half-open on both axes: a point on a shared edge belongs to the cell above or to the right.
    return currentLocalPosition.x >= offset.x + fi * size.x && currentLocalPosition.y >= offset.y + fj * size.y &&
           currentLocalPosition.x < offset.x + (fi + 1) * size.x && currentLocalPosition.y < offset.y + (fj + 1) * size.y;
}

bool GridInfoHandler::CheckIfNotInGrid(Vector2 currentLocalPosition) const
{
    const Vector3 bottomLeft = _gridInfo.BottomLeftCorner();
    const Vector3 topRight = _gridInfo.TopRightCorner();
    return currentLocalPosition.x >= topRight.x || currentLocalPosition.y >= topRight.y ||
           currentLocalPosition.x < bottomLeft.x || currentLocalPosition.y < bottomLeft.y;
}

int GridInfoHandler::GridWidth() const { return _gridInfo.Rect().x; }

int GridInfoHandler::GridHeight() const { return _gridInfo.Rect().y; }

Vector2Int GridInfoHandler::GridRect() const { return _gridInfo.Rect(); }

std::optional<Vector2Int> GridInfoHandler::FindCell(Vector3 localPosition) const
{
    // The position must be grid-local; its z is ignored. Adjacent cells share one computed edge,
    // so for a positive cell size at most one cell matches and the scan order does not matter.
    const Vector2 point{localPosition.x, localPosition.y};
    const Vector2Int rect = _gridInfo.Rect();
    for (int x = 0; x < rect.x; ++x)
        for (int y = 0; y < rect.y; ++y)
            if (CheckIfInCell(point, x, y)) return Vector2Int{x, y};
    return std::nullopt;
}

Vector3 GridInfoHandler::GetCellWorldPosition(Vector2Int cell) const { return GetCellWorldPosition(cell.x, cell.y); }

Vector3 GridInfoHandler::GetCellWorldPosition(int x, int y) const { return _gridConstructor.GetCellWorldPosition(x, y); }

std::vector<GridPart*> GridInfoHandler::GetAllConnectedTo(const GridPart& part) const
{
    // Works from the part's pivot even when the part is not recorded, which ExtractPart relies on
    // after clearing. A neighbour reached by two connectors appears twice.
    return _gridInfo.CheckConnectionsNonLazy(part.PivotPos(), part.ConnectionPoints());
}

}  // namespace bc
