#pragma once
// The template of one grid cell: a CellVisual whose object sits at the cell's lower-left corner,
// a "Center" child at the middle of the cell, and a thin plate showing the cell.
#include "engine/scene/ObjectTemplate.h"
#include "engine/math/Math.h"

namespace bc {

class CellTemplate final : public ObjectTemplate {
public:
    Vector2 cellSize{1, 1};
    Color color = Color::Rgb(70, 80, 96, 0.85f);
    Color borderColor = Color::Rgb(40, 46, 56);
    float gap = 0.06f;  // fraction of the cell left open around the plate

    GameObject& Build(Scene& scene, Transform* parent) const override;
};

}  // namespace bc
