#pragma once
// Builds the garage grid when the scene is composed: one cell visual per cell under the grid
// transform, and the grid model. Hides the grid view once the vehicle is ready.
#include <memory>

#include "engine/core/Connection.h"
#include "engine/math/Math.h"
#include "grid/CellTemplate.h"
#include "grid/GridInfo.h"
#include "grid/IGridConstructor.h"

namespace bc {

class GridVisual;
class SignalBus;

class GridConstructor final : public IGridConstructor {
public:
    class Settings {
    public:
        Settings(CellTemplate cellPrefab, Vector2Int rect, Vector2 cellSize)
            : _cellPrefab(std::move(cellPrefab)), _rect(rect), _cellSize(cellSize)
        {
        }
        const CellTemplate& CellPrefab() const { return _cellPrefab; }
        Vector2Int Rect() const { return _rect; }
        Vector2 CellSize() const { return _cellSize; }

    private:
        CellTemplate _cellPrefab;
        Vector2Int _rect;
        Vector2 _cellSize;
    };

    GridConstructor(const Settings& settings, GridVisual& visual, SignalBus& signalBus);

    GridInfo& Info() override { return *_gridInfo; }
    Vector3 GetCellWorldPosition(int x, int y) const override;

private:
    void OnVehicleReady();

    const Settings& _settings;
    GridVisual& _visual;
    Vector2 _offset{0, 0};
    SignalBus& _signalBus;
    std::unique_ptr<GridInfo> _gridInfo;
    Connection _vehicleReadyConnection;  // last, so it ends first
};

}  // namespace bc
