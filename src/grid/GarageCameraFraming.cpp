#include "grid/GarageCameraFraming.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "grid/GarageLayout.h"
#include "services/GridVisual.h"

namespace bc {

void GarageCameraFraming::SetTargets(GridVisual& view, Vector2Int cells, Vector2 cellSize)
{
    _view = &view;
    const Vector2 area(static_cast<float>(cells.x) * cellSize.x, static_cast<float>(cells.y) * cellSize.y);
    _framedHalfSize = 0.5f * area + 0.5f * cellSize;
    Frame();
}

void GarageCameraFraming::Update()
{
    if (_framedScreen != Vector2Int(Screen::width(), Screen::height())) Frame();
}

void GarageCameraFraming::Frame()
{
    _framedScreen = {Screen::width(), Screen::height()};
    Camera* camera = GetComponent<Camera>();
    GridVisual* view = _view.Get();
    Transform* grid = view ? view->GridTransform() : nullptr;
    Transform* anchor = view ? view->CameraTransform() : nullptr;
    if (!camera || !grid || !anchor) {
        Log::Error("GarageCameraFraming: needs a camera on its object and the grid view's grid and camera anchors");
        return;
    }
    // The transformer's depth, by its own rule: only the x of the two anchors.
    const float depth = std::abs(anchor->position().x - grid->position().x);
    const Vector3 scale = grid->lossyScale();
    const Vector2 halfWorld(_framedHalfSize.x * std::abs(scale.x), _framedHalfSize.y * std::abs(scale.y));
    if (!(depth > 0) || !(halfWorld.x > 0) || !(halfWorld.y > 0)) {
        Log::Error("GarageCameraFraming: the camera anchor lies in the grid's plane, or the grid has no size");
        return;
    }

    const GarageLayout layout = GarageLayout::Current();
    const Vector2 screen(static_cast<float>(_framedScreen.x), static_cast<float>(_framedScreen.y));
    // Pixels per world unit on the grid's plane: the framed area fits the free region both ways.
    const float pixelsPerUnit = std::min(layout.grid.size.x / (2.0f * halfWorld.x),
                                         layout.grid.size.y / (2.0f * halfWorld.y));
    if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) return;

    // The zoom: the height of the window at the grid's depth, in world units, sets the
    // vertical field of view. The framing decides the view alone, so no minimum width widens it.
    camera->orthographic = false;
    camera->minHorizontalFieldOfView = 0.0f;
    camera->fieldOfView = 2.0f * std::atan(screen.y / (2.0f * pixelsPerUnit * depth)) * Math::Rad2Deg;

    // Square onto the grid (looking along its +z, which points away from the viewer), on the
    // grid's normal through its centre, then shifted in the plane so that the centre shows at
    // the middle of the free region rather than of the window.
    const Quaternion rotation = grid->rotation();
    const Vector2 shift = (layout.grid.min + 0.5f * layout.grid.size - 0.5f * screen) / pixelsPerUnit;
    const Vector3 centre = grid->position();
    const Vector3 position = centre - depth * (rotation * Vector3(0, 0, 1)) - shift.x * (rotation * Vector3(1, 0, 0)) -
                             shift.y * (rotation * Vector3(0, 1, 0));
    transform().SetPositionAndRotation(position, rotation);
}

}  // namespace bc
