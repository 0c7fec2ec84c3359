#include "scenes/ui/GarageMenuLayout.h"

#include <algorithm>

#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "garage/ConstructPartCell.h"
#include "garage/ConstructTabButton.h"
#include "scenes/ui/GarageTemplates.h"
#include "scenes/ui/UiKit.h"

namespace bc {
namespace {

using UiKit::At;

constexpr Vector2 TopLeft{0, 1}, Top{0.5f, 1}, TopRight{1, 1};
constexpr float SideColumn = 650, BottomColumn = 960;
constexpr float TabGap = 8;

// A rect stretched over the share of its parent given in fractions.
RectTransform Region(Vector2 anchorMin, Vector2 anchorMax)
{
    RectTransform rect;
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.sizeDelta = {0, 0};
    return rect;
}

// The band's whole height, `width` units wide, centred.
RectTransform Column(float width)
{
    RectTransform rect;
    rect.anchorMin = {0.5f, 0};
    rect.anchorMax = {0.5f, 1};
    rect.pivot = {0.5f, 1};
    rect.sizeDelta = {width, 0};
    return rect;
}

void Place(UIElement* element, const RectTransform& rect)
{
    if (element) element->rectTransform = rect;
}

}  // namespace

void GarageMenuLayout::SetWidgets(const Widgets& widgets)
{
    _band = widgets.band;
    _column = widgets.column;
    _money = widgets.money;
    _stats = widgets.stats;
    _start = widgets.start;
    _tabs = widgets.tabs;
    _pages = widgets.pages;
    _gridArea = widgets.gridArea;
    _screen = widgets.screen;
}

ConstructScreen::MenuLayout GarageMenuLayout::MenuFor(GarageLayout::MenuSide side, int tabCount)
{
    const bool atSide = side == GarageLayout::MenuSide::Right;
    const float column = atSide ? SideColumn : BottomColumn;
    ConstructScreen::MenuLayout menu;
    // Cells fill the column's width edge to edge: four a row at the side (two rows), six a row
    // at the bottom (one row), as many as the largest tab holds.
    menu.cellsPerRow = atSide ? 4 : 6;
    const float gaps = static_cast<float>(menu.cellsPerRow - 1);
    menu.cellStep = {GarageLook::CellSize.x + (column - GarageLook::CellSize.x * static_cast<float>(menu.cellsPerRow)) / gaps, 0};
    menu.rowStep = {0, -(GarageLook::CellSize.y + 12)};
    const float n = static_cast<float>(std::max(tabCount, 1));
    const float tabWidth = std::min(GarageLook::TabSize.x, (column - TabGap * (n - 1)) / n);
    menu.tabStep = {tabWidth + TabGap, 0};
    return menu;
}

void GarageMenuLayout::Apply(Vector2Int screen)
{
    _applied = screen;
    const GarageLayout layout = GarageLayout::ForScreen(screen);
    const Vector2 window{static_cast<float>(std::max(screen.x, 1)), static_cast<float>(std::max(screen.y, 1))};
    const bool atSide = layout.menuSide == GarageLayout::MenuSide::Right;
    Place(_band.Get(), Region(layout.MenuAnchorMin(), layout.MenuAnchorMax()));
    Place(_gridArea.Get(), Region(layout.grid.min / window, layout.grid.max() / window));

    const float column = atSide ? SideColumn : BottomColumn;
    Place(_column.Get(), Column(column));
    // The balance and start share the top row; the totals take a row of their own (their
    // three figures need the column's width), then the tabs, then the pages.
    const float row = atSide ? 96 : 84;
    const int cellRows = atSide ? 2 : 1;
    const float height = 16 + row + 8 + 60 + 10 + GarageLook::TabSize.y + 14 +
                         static_cast<float>(cellRows) * (GarageLook::CellSize.y + 12) + 4;
    // What the band leaves over goes half above the menu, half below it.
    const Canvas* canvas = _band ? _band->canvas() : nullptr;
    const float scale = canvas ? canvas->scaleFactor() : 0.0f;
    const float bandHeight = scale > 0.0f ? layout.menu.size.y / scale : height;
    const float top = 16 + std::max(0.0f, (bandHeight - height) * 0.5f);
    Place(_money.Get(), At(TopLeft, {0, -top}, {300, row}));
    if (Button* start = _start.Get()) {
        const RectTransform rect = At(TopRight, {0, -top}, {320, row});
        for (UIElement* element : start->gameObject().GetComponents<UIElement>()) element->rectTransform = rect;
    }
    const float statsTop = top + row + 8;
    Place(_stats.Get(), At(Top, {0, -statsTop}, {column, 60}));
    const float tabsTop = statsTop + 60 + 10;
    Place(_tabs.Get(), At(Top, {0, -tabsTop}, {column, GarageLook::TabSize.y}));
    const float pagesTop = tabsTop + GarageLook::TabSize.y + 14;
    Place(_pages.Get(), At(Top, {0, -pagesTop}, {column, static_cast<float>(cellRows) * (GarageLook::CellSize.y + 12)}));

    ConstructScreen* screenComponent = _screen.Get();
    const int tabCount = screenComponent ? static_cast<int>(screenComponent->TabButtons().size()) : 0;
    const ConstructScreen::MenuLayout menu = MenuFor(layout.menuSide, tabCount);
    if (screenComponent) screenComponent->SetMenuLayout(menu);
    PlaceMenu(menu, {menu.tabStep.x - TabGap, GarageLook::TabSize.y});
}

void GarageMenuLayout::PlaceMenu(const ConstructScreen::MenuLayout& menu, Vector2 tabSize)
{
    ConstructScreen* screen = _screen.Get();
    if (!screen) return;
    // The same places the screen gives what it makes (template placement plus k steps).
    float k = 0;
    for (const Ref<ConstructTabButton>& ref : screen->TabButtons()) {
        ConstructTabButton* tab = ref.Get();
        auto* image = tab ? tab->GetComponent<UIElement>() : nullptr;
        if (!image) continue;
        image->rectTransform.anchoredPosition = menu.tabStep * k;
        image->rectTransform.sizeDelta = tabSize;
        ++k;
    }
    // Cells are numbered per page, in menu order.
    const int perRow = std::max(1, menu.cellsPerRow);
    Transform* lastPage = nullptr;
    int index = 0;
    for (const Ref<ConstructPartCell>& ref : screen->PartCells()) {
        ConstructPartCell* cell = ref.Get();
        auto* element = cell ? cell->GetComponent<UIElement>() : nullptr;
        if (!element) continue;
        Transform* page = cell->transform().parent();
        if (page != lastPage) index = 0;
        lastPage = page;
        element->rectTransform.anchoredPosition =
            menu.cellStep * static_cast<float>(index % perRow) + menu.rowStep * static_cast<float>(index / perRow);
        ++index;
    }
}

void GarageMenuLayout::Start() { Apply({Screen::width(), Screen::height()}); }

void GarageMenuLayout::Update()
{
    const Vector2Int now{Screen::width(), Screen::height()};
    if (now != _applied) Apply(now);
}

}  // namespace bc
