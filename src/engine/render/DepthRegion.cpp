#include "engine/render/DepthRegion.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/ScreenBox.h"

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
    // Every primitive fits the unit cube around its origin, so the cube bounds it.
    const ScreenBox box = ProjectBox(_viewProjection * item.model, Vector3(-0.5f), Vector3(0.5f), _size);
    if (box.reach == ScreenBox::Reach::Nothing) return;
    if (box.reach == ScreenBox::Reach::Unknown) {
        _whole = true;
        _rects.clear();
        return;
    }
    const float low[2] = {box.low.x, box.low.y}, high[2] = {box.high.x, box.high.y};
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
