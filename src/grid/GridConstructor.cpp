/*
 * Instantiates the cells and fills the model in one pass of the constructor, so Info() has a
 * GridInfo to return as soon as the object exists. The cell array is built first, each entry with
 * its visual if there is one, and then moved into the model. After that, world positions are read
 * back through the visuals, and the vehicle-ready signal switches off the view while the model
 * stays.
 */
#include "grid/GridConstructor.h"

#include "messaging/GameEvents.h"
#include "services/GridVisual.h"
#include "engine/core/Log.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/ObjectTemplate.h"

namespace bc {

GridConstructor::GridConstructor(const Settings& settings, GridVisual& visual, SignalBus& signalBus)
    : _settings(settings), _visual(visual), _signalBus(signalBus)
{
    _vehicleReadyConnection = _signalBus.Subscribe<VehicleReadyEvent>([this] { OnVehicleReady(); });

    const Vector2Int rect = _settings.Rect();
    const Vector2 cellSize = _settings.CellSize();
    // The cell area is centred on the grid transform's origin.
    _offset = GridInfo::CenteredOffset(rect, cellSize);

    Transform* gridTransform = _visual.GridTransform();
    // Columns outside, rows inside, the shape GridInfo checks for. Without the clamp a negative
    // size would convert to a huge unsigned count.
    std::vector<std::vector<GridCellInfo>> cells(static_cast<std::size_t>(std::max(rect.x, 0)),
                                                 std::vector<GridCellInfo>(static_cast<std::size_t>(std::max(rect.y, 0))));
    for (int x = 0; x < rect.x; ++x) {
        for (int y = 0; y < rect.y; ++y) {
            CellVisual* cellVisual = nullptr;
            if (gridTransform) {
                GameObject& cell = Instantiate(_settings.CellPrefab(), *gridTransform);
                // This is the cell's lower-left corner, not its centre. With 6 by 4 cells of size
                // 1 the offset is (-3, -2), so cell (0, 0) sits at (-3, -2) and cell (5, 3) at (2,
                // 1).
                cell.transform().SetLocalPosition(
                    {_offset.x + static_cast<float>(x) * cellSize.x, _offset.y + static_cast<float>(y) * cellSize.y, 0.0f});
                cellVisual = cell.GetComponent<CellVisual>();
            }
            cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = GridCellInfo(cellVisual);
        }
    }
    if (!gridTransform) Log::Error("GridConstructor: the grid view has no grid transform; cells have no visuals");
    _gridInfo = std::make_unique<GridInfo>(std::move(cells), Vector3(_offset.x, _offset.y, 0.0f),
                                           Vector3(-_offset.x, -_offset.y, 0.0f), cellSize, rect,
                                           Vector3(_offset.x, _offset.y, 0.0f));
}

Vector3 GridConstructor::GetCellWorldPosition(int x, int y) const
{
    // Read from the scene, never computed: the cell visual's centre marker is the truth.
    if (!_gridInfo->Contains({x, y})) return _visual.GridTransform() ? _visual.GridTransform()->position() : Vector3(0);
    // Without a centre marker the visual's own position stands in, and without a visual the world
    // origin.
    CellVisual* visual = _gridInfo->Item(x, y).Visual();
    Transform* center = visual ? visual->Center() : nullptr;
    return center ? center->position() : (visual ? visual->transform().position() : Vector3(0));
}

void GridConstructor::OnVehicleReady() { _visual.gameObject().SetActive(false); }

}  // namespace bc
