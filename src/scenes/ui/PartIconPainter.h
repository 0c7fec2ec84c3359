#pragma once
// Draws a menu cell's part into its icon: the part's model seen from the side as the garage
// camera sees it, one flat UI shape per model piece (boxes as rounded rects, spheres and wheels
// seen face-on as discs), in the part's assembled colours, far pieces first. A handful of
// images per cell, made once as the cell first runs, so the menu needs no textures and no
// render pass of its own.
//
// Lives on the cell's object, beside ConstructPartCell (which has its part by then).
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"

namespace bc {

class PartTemplate;

class PartIconPainter final : public Component {
public:
    // One shape of the drawing, in the part's local units (one grid cell = 1), y up.
    struct Piece {
        Rect rect;
        Image::Shape shape = Image::Shape::Rect;
        Color color;
    };
    // The model's pieces as flat shapes, in drawing order.
    static std::vector<Piece> Project(const PartTemplate& part);

    // The icon's size in reference units: the drawing is fitted into it, centred.
    void SetSlot(Vector2 slot, Color color)
    {
        _slot = slot;
        _slotColor = color;
    }
    void Start() override;

private:
    Vector2 _slot{132, 132};
    Color _slotColor = Color::Rgb(104, 120, 146);
};

}  // namespace bc
