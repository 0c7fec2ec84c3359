#pragma once
// One cell of the grid: the part in it (a weak reference: a destroyed part frees its cells
// without anybody clearing them) and the cell's visual.
#include "engine/core/Ref.h"
#include "grid/CellVisual.h"
#include "grid/GridPart.h"

namespace bc {

class GridCellInfo {
public:
    GridCellInfo() = default;
    explicit GridCellInfo(CellVisual* visual) : _visual(visual) {}

    GridPart* PartInCell() const { return _partInCell.Get(); }
    void SetPartInCell(GridPart* part) { _partInCell = part; }
    CellVisual* Visual() const { return _visual.Get(); }
    bool IsEmpty() const { return _partInCell.Get() == nullptr; }

private:
    Ref<GridPart> _partInCell;
    Ref<CellVisual> _visual;
};

}  // namespace bc
