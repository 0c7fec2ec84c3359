#pragma once
#include "engine/math/Math.h"

namespace bc {

// An axis-aligned screen rectangle in pixels, origin bottom-left, y up.
struct Rect {
    Vector2 min{0, 0};
    Vector2 size{0, 0};

    Vector2 max() const { return min + size; }
    // Half-open on the far edges, so two touching rects never both claim a pixel.
    bool Contains(Vector2 p) const { return p.x >= min.x && p.y >= min.y && p.x < min.x + size.x && p.y < min.y + size.y; }
    bool operator==(const Rect&) const = default;
};

}  // namespace bc
