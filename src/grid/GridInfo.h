#pragma once
// The model of one construction grid: which part occupies which cell, whether a part fits at a
// position, and the two neighbourhood queries connectivity is built from. No rendering, no
// input. Cells are (x, y): x the column, y the row, (0, 0) at the smallest grid-local x and y.
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "grid/GridCellInfo.h"

namespace bc {

class GridInfo {
public:
    using Cells = std::vector<std::vector<GridCellInfo>>;

    // `cells` is Rect.x by Rect.y (a negative size counts as 0), indexed [x][y]. Only x and y of
    // `offset` are kept. Throws std::invalid_argument when the array does not have that shape,
    // since every cell lookup indexes it unchecked after a bounds test against Rect.
    GridInfo(Cells cells, Vector3 bottomLeftCorner, Vector3 topRightCorner, Vector2 cellSize, Vector2Int rect,
             Vector3 offset);

    // The lower-left corner of cell (0, 0) for a cell area centred on the grid transform's
    // origin: (Rect.x * -0.5 * CellSize.x, Rect.y * -0.5 * CellSize.y). Cell (x, y) then spans
    // from offset + (x, y) * CellSize to offset + (x + 1, y + 1) * CellSize.
    static Vector2 CenteredOffset(Vector2Int rect, Vector2 cellSize);
    // The model of a grid centred on its transform, as the garage builds it: Offset from
    // CenteredOffset, BottomLeftCorner = (offset, 0), TopRightCorner = (-offset, 0), so a point
    // lies inside the corners exactly when it lies in some cell. Empty `cells` makes Rect.x by
    // Rect.y cells without visuals (for code that never asks a cell's world position).
    static GridInfo Make(Vector2Int rect, Vector2 cellSize, Cells cells = {});

    GridCellInfo& Item(int x, int y) { return _cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]; }
    const GridCellInfo& Item(int x, int y) const { return _cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]; }
    bool Contains(Vector2Int cell) const;

    Vector3 BottomLeftCorner() const { return _bottomLeftCorner; }
    Vector3 TopRightCorner() const { return _topRightCorner; }
    Vector2 CellSize() const { return _cellSize; }
    Vector2Int Rect() const { return _rect; }
    Vector2 Offset() const { return _offset; }

    bool CheckCellValidity(Vector2Int cell, const std::string& checkingID) const;
    bool CheckPartValidity(Vector2Int pivot, const std::vector<Vector2Int>& additionalDimensions,
                           const std::string& checkingID) const;
    // Recording and clearing skip cells outside the grid (a damaged stored layout must not
    // write outside the cell array).
    void RecordInCell(Vector2Int cell, GridPart& part);
    void RecordPart(Vector2Int pivot, const std::vector<Vector2Int>& additionalDimensions, GridPart& part);
    void ClearCell(Vector2Int cell);
    void ClearPart(Vector2Int pivot, const std::vector<Vector2Int>& additionalDimensions);
    // Some neighbour reached through `connectors` has a connection point back on part `checkedID`.
    bool CheckConnectionsLazy(Vector2Int pivot, const std::vector<Vector2Int>& connectors,
                              const std::string& checkedID) const;
    // The occupants of the cells reached through `connectors`, once per connector.
    std::vector<GridPart*> CheckConnectionsNonLazy(Vector2Int pivot, const std::vector<Vector2Int>& connectors) const;

private:
    Cells _cells;
    Vector3 _bottomLeftCorner;
    Vector3 _topRightCorner;
    Vector2 _cellSize;
    Vector2Int _rect;
    Vector2 _offset;
};

}  // namespace bc
