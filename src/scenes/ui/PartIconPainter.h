#pragma once
// Draws a menu cell's part into its icon: the part's model seen from the side as the garage
// camera sees it, one flat UI shape per model piece (boxes as rounded rects, spheres and wheels
// seen face-on as discs), in the part's assembled colours, far pieces first. A handful of
// images per cell, made once as the cell first runs, so the menu needs no textures and no
// render pass of its own.
//
// A cell with no unit left is dimmed (drawing, backdrop and count faded, the count in a muted
// colour), so a player sees at a glance which parts there is nothing left of to take; it comes
// back to full colour as soon as a unit returns.
//
// Lives on the cell's object, beside ConstructPartCell (which has its part by then).
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

namespace bc {

class ConstructPartCell;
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
    // The cell's count, faded with the drawing when the cell is empty.
    void SetQuantityLabel(Text* quantity) { _quantity = quantity; }
    void Start() override;
    // A hidden tab's cells do not update: each shows its stock again as its page opens.
    void OnEnable() override;
    void Update() override;

    bool Dimmed() const { return _dimmed; }

private:
    struct DrawnPiece {
        Ref<Image> image;
        Color color;  // at full colour
    };
    void ShowStock();
    void SetDimmed(bool dimmed);

    Vector2 _slot{132, 132};
    Color _slotColor = Color::Rgb(104, 120, 146);
    Ref<ConstructPartCell> _cell;  // beside it on the same object, found at Start
    Ref<Text> _quantity;
    Color _quantityColor;  // the count's own colour, read at Start
    std::vector<DrawnPiece> _pieces;
    bool _started = false;
    bool _dimmed = false;
};

}  // namespace bc
