#pragma once
// The grid as the rest of the game uses it: whole parts recorded, extracted and validated,
// recolouring by connection, cells located from grid-local positions.
#include <optional>
#include <vector>

#include "engine/math/Math.h"

namespace bc {

class GridPart;

class IGridInfoHandler {
public:
    virtual ~IGridInfoHandler() = default;
    virtual void ExtractPart(GridPart& part) = 0;
    virtual void RecordPart(GridPart& part) = 0;
    virtual void ConnectionsCheck(GridPart& part) = 0;
    virtual bool CheckPartValidity(const GridPart& part) const = 0;
    virtual bool CheckIfInCell(Vector2 currentLocalPosition, int i, int j) const = 0;
    virtual bool CheckIfNotInGrid(Vector2 currentLocalPosition) const = 0;
    virtual int GridWidth() const = 0;
    virtual int GridHeight() const = 0;
    virtual Vector2Int GridRect() const = 0;
    virtual std::optional<Vector2Int> FindCell(Vector3 localPosition) const = 0;
    virtual Vector3 GetCellWorldPosition(Vector2Int cell) const = 0;
    virtual Vector3 GetCellWorldPosition(int x, int y) const = 0;
    virtual std::vector<GridPart*> GetAllConnectedTo(const GridPart& part) const = 0;
};

}  // namespace bc
