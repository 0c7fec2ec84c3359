#pragma once
// How the garage shares the window between the grid and the parts menu, in pixels (origin
// bottom-left, y up), from the window size alone. The garage camera frames the grid inside
// `grid` (GarageCameraFraming); the menu belongs inside `menu` and nowhere else, so the two
// never cover each other. Both follow a resize: ask again with the new size.
//
// The menu is a band along the bottom of the window, or along its right side once the window
// is wide enough that a side band leaves the grid more room (a 3:2 grid loses its height to a
// bottom band sooner than its width to a side band: the two give the grid the same size at
// about 7:5).
#include "engine/math/Math.h"
#include "engine/ui/Rect.h"

namespace bc {

struct GarageLayout {
    enum class MenuSide { Bottom, Right };

    // Share of the window the menu band takes: of the height at the bottom, of the width at the side.
    static constexpr float BottomBandShare = 0.38f;
    static constexpr float SideBandShare = 0.36f;
    // Width over height from which the menu moves to the side.
    static constexpr float SideBandFromAspect = 1.4f;

    MenuSide menuSide = MenuSide::Bottom;
    Rect menu;  // the parts menu's band
    Rect grid;  // the rest of the window, where the grid is shown

    // The menu band as anchors over the whole window (fractions), for a RectTransform stretched
    // across it.
    Vector2 MenuAnchorMin() const;
    Vector2 MenuAnchorMax() const;

    static GarageLayout ForScreen(Vector2Int size);
    // For the current Screen size.
    static GarageLayout Current();

private:
    Vector2 _screen{1, 1};
};

}  // namespace bc
