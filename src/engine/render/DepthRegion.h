#pragma once
// The pixels where a frame drawn over the static layer tests depth: under the items drawn live
// (the opaque ones not in the layer and every translucent one). Only there does the layer's
// depth have to be copied into the window; elsewhere nothing reads it. On a software
// rasteriser a full-window depth copy costs about as much as a colour copy, and the live items
// of a menu at rest cover little of the screen.
// Each item counts with a conservative rectangle: the screen bounds of its unit cube, which
// holds every primitive. The rectangles are merged into a few, as each copy has a cost of its
// own.
#include <vector>

#include "engine/render/FrameDrawData.h"

namespace bc {

// Pixels [x0, x1) × [y0, y1), origin bottom-left.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    long long Area() const { return static_cast<long long>(x1 - x0) * (y1 - y0); }
    bool operator==(const PixelRect&) const = default;
};

class DepthRegion {
public:
    // At most this many rectangles; more are merged, least growth first.
    static constexpr std::size_t MaxRects = 8;

    // Starts an empty region for a frame `size` pixels big seen through `viewProjection`.
    void Reset(Vector2Int size, const Matrix4& viewProjection);
    void Add(const DrawItem& item);
    // Whether the whole window is needed: an item reaches behind the camera, or the rectangles
    // would cover most of the window anyway.
    bool whole() const { return _whole; }
    // Disjoint or not, together holding every pixel an added item can touch; empty when whole.
    const std::vector<PixelRect>& rects() const { return _rects; }

private:
    void Merge();

    Vector2Int _size{0, 0};
    Matrix4 _viewProjection{1.0f};
    bool _whole = false;
    std::vector<PixelRect> _rects;
};

}  // namespace bc
