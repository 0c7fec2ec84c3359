#pragma once
// Places the garage menu in the band of the window that GarageLayout gives it, and again
// whenever the window changes size (a wide window moves the band from the bottom to the side):
// the band itself, a column of fixed width in it, and in the column the balance, the start
// button, the vehicle totals, the tab row and the pages, whose tabs and cells it lines up in
// rows. The cargo tip's area follows the grid's part of the window.
//
// Sizes are canvas reference units. A side band is tall and narrow (about 690 × 1080 units in
// a 16:9 window), a bottom band wide and low (1080 × 730 on a 9:16 phone, under 980 wide on a
// taller one), so the column is 650 wide at the side and 960 at the bottom.
//
// Lives on the construct screen's object; the widgets are objects of its scene.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIElement.h"
#include "garage/ConstructScreen.h"
#include "grid/GarageLayout.h"

namespace bc {

class GarageMenuLayout final : public Component {
public:
    struct Widgets {
        UIElement* band = nullptr;
        UIElement* column = nullptr;
        UIElement* money = nullptr;
        UIElement* stats = nullptr;
        Button* start = nullptr;
        UIElement* tabs = nullptr;
        UIElement* pages = nullptr;
        UIElement* gridArea = nullptr;
        ConstructScreen* screen = nullptr;
    };
    void SetWidgets(const Widgets& widgets);  // scene builder side

    // The rows of cells and tabs for a menu side, as the screen makes them.
    static ConstructScreen::MenuLayout MenuFor(GarageLayout::MenuSide side, int tabCount);

    // Lays everything out for a window of `screen` pixels.
    void Apply(Vector2Int screen);
    void Start() override;
    void Update() override;

private:
    void PlaceMenu(const ConstructScreen::MenuLayout& menu, Vector2 tabSize);

    Ref<UIElement> _band, _column, _money, _stats, _tabs, _pages, _gridArea;
    Ref<Button> _start;
    Ref<ConstructScreen> _screen;
    Vector2Int _applied{0, 0};
};

}  // namespace bc
