#pragma once
// Where a UI element sits inside its parent's rect. Anchors are fractions of the parent rect;
// the offsets (anchoredPosition, sizeDelta) are in the canvas's reference units, so a layout
// made for the reference resolution keeps its proportions on any screen.
#include "engine/math/Math.h"
#include "engine/ui/Rect.h"

namespace bc {

struct RectTransform {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};  // pivot relative to the pivot-weighted point of the anchors
    Vector2 sizeDelta{100, 100};     // size beyond the span of the anchors

    // `scale` turns reference units into pixels. A negative size (anchors crossed, or a
    // sizeDelta larger than the span) collapses to zero around the pivot instead of turning
    // the rect inside out, which would make hit tests and drawing disagree.
    Rect Layout(const Rect& parent, float scale) const;
};

}  // namespace bc
