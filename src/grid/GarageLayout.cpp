#include "grid/GarageLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Screen.h"

namespace bc {

GarageLayout GarageLayout::ForScreen(Vector2Int size)
{
    // A minimised window reports nothing; one pixel each way keeps every share finite.
    const float w = static_cast<float>(std::max(size.x, 1)), h = static_cast<float>(std::max(size.y, 1));
    GarageLayout layout;
    layout._screen = {w, h};
    if (w / h >= SideBandFromAspect) {
        // Whole pixels, so the two regions meet without a gap or an overlap.
        const float band = std::round(w * SideBandShare);
        layout.menuSide = MenuSide::Right;
        layout.grid = {{0, 0}, {w - band, h}};
        layout.menu = {{w - band, 0}, {band, h}};
    } else {
        const float band = std::round(h * BottomBandShare);
        layout.menuSide = MenuSide::Bottom;
        layout.menu = {{0, 0}, {w, band}};
        layout.grid = {{0, band}, {w, h - band}};
    }
    return layout;
}

GarageLayout GarageLayout::Current() { return ForScreen({Screen::width(), Screen::height()}); }

Vector2 GarageLayout::MenuAnchorMin() const { return menu.min / _screen; }

Vector2 GarageLayout::MenuAnchorMax() const { return menu.max() / _screen; }

}  // namespace bc
