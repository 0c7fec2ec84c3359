#include "engine/render/DepthRegion.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bc {
namespace {

// Beyond this share of the window one copy of all of it is cheaper than several of parts.
constexpr double WholeAbove = 0.6;

PixelRect Union(const PixelRect& a, const PixelRect& b)
{
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

}  // namespace

void DepthRegion::Reset(Vector2Int size, const Matrix4& viewProjection)
{
    _size = size;
    _viewProjection = viewProjection;
    _whole = false;
    _rects.clear();
}

void DepthRegion::Add(const DrawItem& item)
{
    if (_whole) return;
    // Every primitive fits the unit cube around its origin, so the cube bounds it. What GL draws
    // of it lies beyond the near plane (clip z + w >= 0): the corners there and the points where
    // the cube's edges cross that plane bound it on the screen, and none of them has w <= 0, so
    // a long item reaching past the camera (the sea's waves) still gets a rectangle.
    const Matrix4 toClip = _viewProjection * item.model;
    Vector4 corners[8];
    float nearSide[8];
    for (int corner = 0; corner < 8; ++corner) {
        corners[corner] = toClip * Vector4(corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f, 1.0f);
        nearSide[corner] = corners[corner].z + corners[corner].w;
    }
    bool lost = !std::isfinite(nearSide[0] + nearSide[1] + nearSide[2] + nearSide[3] + nearSide[4] + nearSide[5] + nearSide[6] + nearSide[7]);
    float low[2] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    float high[2] = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    bool any = false;
    const auto include = [&](const Vector4& clip) {
        // Not finite fails this too.
        if (!(clip.w > 1e-6f)) {
            lost = true;
            return;
        }
        any = true;
        for (int axis = 0; axis < 2; ++axis) {
            const float pixel = (clip[axis] / clip.w + 1.0f) * 0.5f * static_cast<float>(_size[axis]);
            low[axis] = std::min(low[axis], pixel);
            high[axis] = std::max(high[axis], pixel);
        }
    };
    for (int corner = 0; corner < 8; ++corner) {
        if (nearSide[corner] >= 0) include(corners[corner]);
        // The three edges that leave this corner towards a higher one.
        for (int bit = 1; bit < 8; bit <<= 1) {
            if (corner & bit) continue;
            const int other = corner | bit;
            if ((nearSide[corner] >= 0) == (nearSide[other] >= 0)) continue;
            const float t = nearSide[corner] / (nearSide[corner] - nearSide[other]);
            include(corners[corner] + (corners[other] - corners[corner]) * t);
        }
    }
    if (lost) {
        _whole = true;
        _rects.clear();
        return;
    }
    if (!any) return;  // wholly before the near plane: nothing of it is drawn
    if (!std::isfinite(low[0] + low[1] + high[0] + high[1])) {
        _whole = true;
        _rects.clear();
        return;
    }
    // A pixel of margin on each side: a pixel belongs to a triangle by its centre.
    const auto clampTo = [](float v, int limit) { return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(limit))); };
    const PixelRect rect{clampTo(std::floor(low[0]) - 1, _size.x), clampTo(std::floor(low[1]) - 1, _size.y),
                         clampTo(std::ceil(high[0]) + 1, _size.x), clampTo(std::ceil(high[1]) + 1, _size.y)};
    if (rect.x0 >= rect.x1 || rect.y0 >= rect.y1) return;  // wholly beside the window
    _rects.push_back(rect);
    if (_rects.size() > MaxRects) Merge();
    long long area = 0;
    for (const PixelRect& r : _rects) area += r.Area();
    if (static_cast<double>(area) > WholeAbove * static_cast<double>(_size.x) * static_cast<double>(_size.y)) {
        _whole = true;
        _rects.clear();
    }
}

void DepthRegion::Merge()
{
    // The pair whose union adds the fewest pixels.
    std::size_t best0 = 0, best1 = 1;
    long long bestGrowth = std::numeric_limits<long long>::max();
    for (std::size_t i = 0; i < _rects.size(); ++i)
        for (std::size_t j = i + 1; j < _rects.size(); ++j) {
            const long long growth = Union(_rects[i], _rects[j]).Area() - _rects[i].Area() - _rects[j].Area();
            if (growth < bestGrowth) {
                bestGrowth = growth;
                best0 = i;
                best1 = j;
            }
        }
    _rects[best0] = Union(_rects[best0], _rects[best1]);
    _rects.erase(_rects.begin() + static_cast<std::ptrdiff_t>(best1));
}

}  // namespace bc
