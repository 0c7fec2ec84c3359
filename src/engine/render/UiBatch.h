#pragma once
// The screen-space UI of a frame as one vertex list in list order, cut into runs of items of
// the same shape. A renderer draws each run with a program made for that shape alone: on a
// software rasteriser a shader with a branch per shape pays for every branch on every pixel,
// while consecutive draws from one buffer keep the list order (later on top) all the same.
// Kept apart from the GL back end so the cutting can be tested without a context.
#include <cstddef>
#include <vector>

#include "engine/render/FrameDrawData.h"

namespace bc {

// One corner of a UI quad, as the UI shaders read it. For shapes `u`, `v` is the position
// relative to the centre of the full rect in pixels (a partly filled rect still cuts its shape
// where the fill ends); for glyphs it is the atlas coordinate. The half size and the corner
// radius are the shapes' (unused by rects and glyphs).
struct UiVertex {
    float x, y;
    float u, v;
    float r, g, b, a;
    float halfWidth, halfHeight, radius;
};

// Consecutive vertices of items of one shape.
struct UiRun {
    UiShape shape = UiShape::Rect;
    int first = 0;  // first vertex
    int count = 0;  // vertices, six per quad
};

class UiBatch {
public:
    // Replaces the batch with `items`. Items that show nothing (transparent, empty, nothing
    // filled) leave no quad and do not cut a run.
    void Build(const std::vector<UiDrawItem>& items);

    const std::vector<UiVertex>& vertices() const { return _vertices; }
    const std::vector<UiRun>& runs() const { return _runs; }
    bool empty() const { return _vertices.empty(); }
    // Whether some run samples the font atlas.
    bool hasGlyphs() const { return _glyphs; }

private:
    std::vector<UiVertex> _vertices;  // reused every frame
    std::vector<UiRun> _runs;
    bool _glyphs = false;
};

}  // namespace bc
