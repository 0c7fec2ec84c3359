#pragma once
// Frames the garage camera on the grid: the cell area, with half a cell of margin on every
// side for parts that reach past their cells (wheels, lamps), as large as it fits in the part
// of the window the parts menu leaves free (GarageLayout), centred there. Framed when the
// targets are set and again whenever the window changes size.
//
// The camera keeps the distance to the grid that CameraPositionTransformer measures (the x
// distance of the camera anchor from the grid) and looks square onto the grid: it zooms with
// the field of view and moves only within a plane parallel to the grid's. So a screen point
// mapped at that depth lands on the grid under the pointer whatever the window, and however
// long before a resize the transformer took its depth.
//
// Lives on the garage camera's object and drives its Camera.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace bc {

class GridVisual;

class GarageCameraFraming final : public Component {
public:
    // `cells` columns and rows of `cellSize` grid-local units, centred on the grid transform.
    void SetTargets(GridVisual& view, Vector2Int cells, Vector2 cellSize);
    // Frames for the current window now.
    void Frame();
    void Update() override;

private:
    Ref<GridVisual> _view;
    Vector2 _framedHalfSize{0, 0};   // half the framed area, grid-local units
    Vector2Int _framedScreen{0, 0};  // the window size of the last framing
};

}  // namespace bc
