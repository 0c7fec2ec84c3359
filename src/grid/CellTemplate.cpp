#include "grid/CellTemplate.h"

#include <algorithm>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "grid/CellVisual.h"

namespace bc {

namespace {
// Grid-local +z points away from the camera. Part models reach about 0.4 cell deep on either
// side of z = 0, so the plates sit just behind them and never cover a part.
constexpr float PlateDepth = 0.45f;
constexpr float PlateThickness = 0.04f;
}  // namespace

GameObject& CellTemplate::Build(Scene& scene, Transform* parent) const
{
    GameObject& cell = scene.CreateGameObject("Cell", parent);
    CellVisual& visual = cell.AddComponent<CellVisual>();

    const Vector3 middle(cellSize.x * 0.5f, cellSize.y * 0.5f, 0.0f);
    GameObject& center = scene.CreateGameObject("Center", &cell.transform());
    center.transform().SetLocalPosition(middle);
    visual.SetCenter(&center.transform());

    const float depth = PlateDepth * std::min(cellSize.x, cellSize.y);
    const float thickness = PlateThickness * std::min(cellSize.x, cellSize.y);
    // The border is the whole cell, a little further back; the plate in front of it leaves a
    // rim of `gap` open, so neighbouring cells read as separate squares.
    GameObject& border = scene.CreateGameObject("Border", &cell.transform());
    border.transform().SetLocalPosition(middle + Vector3(0, 0, depth + thickness));
    border.transform().SetLocalScale({cellSize.x, cellSize.y, thickness});
    border.AddComponent<MeshRenderer>(MeshKind::Box, borderColor);

    const float inset = 1.0f - std::clamp(gap, 0.0f, 0.9f);
    GameObject& plate = scene.CreateGameObject("Plate", &cell.transform());
    plate.transform().SetLocalPosition(middle + Vector3(0, 0, depth));
    plate.transform().SetLocalScale({cellSize.x * inset, cellSize.y * inset, thickness});
    plate.AddComponent<MeshRenderer>(MeshKind::Box, color);
    return cell;
}

}  // namespace bc
