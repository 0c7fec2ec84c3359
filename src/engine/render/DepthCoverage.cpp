/*
 * Decides whether a new frame would look like the presented one by testing changed items against a
 * stored depth picture. Build must succeed first, since it stores the depth, the camera and the
 * layer marks that later queries read. SameScene passes changed items outside the layer to Hides,
 * which splits the item's cube through HidesBox; Test projects each piece to a pixel rectangle and
 * Behind compares that with the depth. A piece that cannot be proved hidden makes the answer no.
 */
#include "engine/render/DepthCoverage.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/render/ScreenBox.h"

namespace bc {

void DepthCoverage::Build(std::vector<float> depth, Vector2Int size, const FrameDrawData& frame, std::vector<bool> inLayer)
{
    // Clearing before the size check means rejected input leaves no coverage, not the previous
    // one.
    Clear();
    if (size.x <= 0 || size.y <= 0 || depth.size() != static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y)) return;
    _size = size;
    _setting.TakeSetting(frame);
    _viewProjection = frame.projection * frame.view;
    _inLayer = std::move(inLayer);
    _depth = std::move(depth);
    // Not a number hides nothing.
    for (float& d : _depth)
        if (std::isnan(d)) d = 1.0f;
    // Rounds up so a partial block at the edge gets its own entry: 100 pixels make 7 blocks, the
    // last 4 pixels wide.
    _columns = (size.x + BlockSize - 1) / BlockSize;
    _rows = (size.y + BlockSize - 1) / BlockSize;
    // Zero is the nearest depth, so the maximum taken below always comes from the block's own
    // pixels.
    _farthest.assign(static_cast<std::size_t>(_columns) * static_cast<std::size_t>(_rows), 0.0f);
    for (int y = 0; y < size.y; ++y) {
        const float* row = _depth.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x);
        float* blocks = _farthest.data() + static_cast<std::size_t>(y / BlockSize) * static_cast<std::size_t>(_columns);
        for (int x = 0; x < size.x; ++x) blocks[x / BlockSize] = std::max(blocks[x / BlockSize], row[x]);
    }
    _valid = true;
}

void DepthCoverage::Clear()
{
    _valid = false;
    _inLayer.clear();
    _depth.clear();
    _depth.shrink_to_fit();
    _farthest.clear();
}

bool DepthCoverage::SamePicture(const FrameDrawData& next, const FrameDrawData& presented, Vector2Int size) const
{
    return next.UiLooksLike(presented) && SameScene(next, presented, size);
}

bool DepthCoverage::SameScene(const FrameDrawData& next, const FrameDrawData& presented, Vector2Int size) const
{
    if (next.SceneLooksLike(presented)) return true;
    // Items are compared by index, hence the equal counts. Both frames must share the stored
    // setting because Hides projects with the stored camera.
    if (!_valid || size != _size || next.items.size() != presented.items.size() || !next.SettingLooksLike(_setting) ||
        !presented.SettingLooksLike(_setting))
        return false;
    for (std::size_t i = 0; i < next.items.size(); ++i) {
        if (next.items[i].LooksLike(presented.items[i])) continue;
        // A still item that changed is no longer what the layer's depth was taken from.
        if (i < _inLayer.size() && _inLayer[i]) return false;
        // Both states matter: an item hidden now but visible before would leave its old image on
        // screen.
        if (!Hides(next.items[i]) || !Hides(presented.items[i])) return false;
    }
    return true;
}

bool DepthCoverage::Hides(const DrawItem& item) const
{
    if (!_valid) return false;
    if (!(item.color.a > 0.0f)) return true;  // draws nothing
    Vector3 sides;
    for (int axis = 0; axis < 3; ++axis) {
        // The lengths of the model's first three columns are the cube's edge lengths in world
        // units, which HidesBox uses to pick the axis to halve.
        sides[axis] = glm::length(Vector3(item.model[axis]));
        if (!std::isfinite(sides[axis])) return false;
    }
    // Every primitive fits the unit cube around its origin.
    int budget = MaxPieces;
    // The budget is shared by the whole recursion, as 14 levels of halving could otherwise visit
    // 32767 boxes.
    return HidesBox(_viewProjection * item.model, sides, Vector3(-0.5f), Vector3(0.5f), MaxSplits, budget);
}

bool DepthCoverage::HidesBox(const Matrix4& toClip, const Vector3& worldSides, Vector3 low, Vector3 high, int splits, int& budget) const
{
    if (--budget < 0) return false;
    if (Test(toClip, low, high) == Piece::Hidden) return true;
    if (splits == 0) return false;
    int axis = 0;
    // Edges of 200, 1 and 30 are cut along the first axis until it measures 25, then along the
    // third.
    for (int a = 1; a < 3; ++a)
        if (worldSides[a] * (high[a] - low[a]) > worldSides[axis] * (high[axis] - low[axis])) axis = a;
    const float middle = 0.5f * (low[axis] + high[axis]);
    Vector3 firstHigh = high, secondLow = low;
    firstHigh[axis] = middle;
    secondLow[axis] = middle;
    return HidesBox(toClip, worldSides, low, firstHigh, splits - 1, budget) &&
           HidesBox(toClip, worldSides, secondLow, high, splits - 1, budget);
}

// Every pixel the box covers lies in its screen bounds, and none is nearer than their nearest
// depth (see ProjectBox).
DepthCoverage::Piece DepthCoverage::Test(const Matrix4& toClip, const Vector3& low, const Vector3& high) const
{
    const ScreenBox box = ProjectBox(toClip, low, high, _size);
    if (box.reach == ScreenBox::Reach::Nothing) return Piece::Hidden;
    if (box.reach == ScreenBox::Reach::Unknown) return Piece::Unknown;
    const float x0 = box.low.x, y0 = box.low.y, x1 = box.high.x, y1 = box.high.y, nearest = box.nearestDepth;
    const float width = static_cast<float>(_size.x), height = static_cast<float>(_size.y);
    if (x1 < -1.0f || y1 < -1.0f || x0 > width + 1.0f || y0 > height + 1.0f) return Piece::Hidden;  // beside the window
    // A pixel belongs to a triangle by its centre: a pixel of margin each side.
    const auto pixel = [](float v, float limit) { return static_cast<int>(std::clamp(v, 0.0f, limit - 1.0f)); };
    // The ends are inclusive indices, so they are clamped to limit - 1. Bounds of 10.4 to 20.2
    // become pixels 9 to 22.
    const int px0 = pixel(std::floor(x0) - 1.0f, width), px1 = pixel(std::ceil(x1) + 1.0f, width);
    const int py0 = pixel(std::floor(y0) - 1.0f, height), py1 = pixel(std::ceil(y1) + 1.0f, height);
    return Behind(px0, py0, px1, py1, nearest) ? Piece::Hidden : Piece::Unknown;
}

// Whether the layer's depth is nearer than `nearest` at every pixel of [x0, x1] × [y0, y1]:
// block by block, and pixel by pixel only in a block whose farthest point does not settle it.
bool DepthCoverage::Behind(int x0, int y0, int x1, int y1, float nearest) const
{
    const float limit = nearest - DepthMargin;
    for (int by = y0 / BlockSize; by <= y1 / BlockSize; ++by)
        for (int bx = x0 / BlockSize; bx <= x1 / BlockSize; ++bx) {
            // If even the farthest pixel is nearer than the limit, the whole block hides the
            // piece. Otherwise that pixel may lie outside the rectangle, so the overlap is checked
            // pixel by pixel.
            if (_farthest[static_cast<std::size_t>(by) * static_cast<std::size_t>(_columns) + static_cast<std::size_t>(bx)] < limit)
                continue;
            // Clips the block to the rectangle: for x from 10 to 40, block 0 covers 10 to 15 and
            // block 2 covers 32 to 40.
            const int ya = std::max(y0, by * BlockSize), yb = std::min(y1, by * BlockSize + BlockSize - 1);
            const int xa = std::max(x0, bx * BlockSize), xb = std::min(x1, bx * BlockSize + BlockSize - 1);
            for (int y = ya; y <= yb; ++y) {
                const float* row = _depth.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(_size.x);
                for (int x = xa; x <= xb; ++x)
                    if (!(row[x] < limit)) return false;
            }
        }
    return true;
}

}  // namespace bc
