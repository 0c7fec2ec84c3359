#pragma once
// The facade through which the mover, the spawner and the assembly use the grid model.
#include "grid/IGridInfoHandler.h"

namespace bc {

class GridInfo;
class IGridConstructor;

class GridInfoHandler final : public IGridInfoHandler {
public:
    explicit GridInfoHandler(IGridConstructor& gridConstructor);

    void ExtractPart(GridPart& part) override;
    void RecordPart(GridPart& part) override;
    void ConnectionsCheck(GridPart& part) override;
    bool CheckPartValidity(const GridPart& part) const override;
    bool CheckIfInCell(Vector2 currentLocalPosition, int i, int j) const override;
    bool CheckIfNotInGrid(Vector2 currentLocalPosition) const override;
    int GridWidth() const override;
    int GridHeight() const override;
    Vector2Int GridRect() const override;
    std::optional<Vector2Int> FindCell(Vector3 localPosition) const override;
    Vector3 GetCellWorldPosition(Vector2Int cell) const override;
    Vector3 GetCellWorldPosition(int x, int y) const override;
    std::vector<GridPart*> GetAllConnectedTo(const GridPart& part) const override;

private:
    GridInfo& _gridInfo;  // owned by the grid constructor, which outlives this service
    IGridConstructor& _gridConstructor;
};

}  // namespace bc
