#include "engine/render/DepthRegion.h"

#include <gtest/gtest.h>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

namespace bc {
namespace {

const Vector2Int Size(1280, 720);

Matrix4 ViewProjection()
{
    return glm::perspectiveLH_NO(60.0f * Math::Deg2Rad, 16.0f / 9.0f, 0.3f, 100.0f) *
           glm::lookAtLH(Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(0, 1, 0));
}

DrawItem Box(Vector3 at, float size = 1.0f) { return {MeshKind::Box, Math::TRS(at, Math::Euler(20, 30, 0), Vector3(size)), {1, 1, 1, 1}}; }

// Where a world point lands, in pixels.
Vector2 Pixel(Vector3 world)
{
    const Vector4 clip = ViewProjection() * Vector4(world, 1);
    return {(clip.x / clip.w + 1) * 0.5f * float(Size.x), (clip.y / clip.w + 1) * 0.5f * float(Size.y)};
}

// Whether a rectangle holds `p`; a point beside the window is drawn nowhere and held by any.
bool Holds(const std::vector<PixelRect>& rects, Vector2 p)
{
    if (p.x < 0 || p.y < 0 || p.x > float(Size.x) || p.y > float(Size.y)) return true;
    for (const PixelRect& r : rects)
        if (p.x >= float(r.x0) && p.x <= float(r.x1) && p.y >= float(r.y0) && p.y <= float(r.y1)) return true;
    return false;
}

struct RegionCase {
    const char* name;
    std::vector<DrawItem> items;
    bool whole;
    std::size_t rects;  // when not whole
    double maxShare = 0.1;  // of the window, per item: a box 8 m away is about 90 pixels across
};

// Too small a region leaves a live item testing against depth that was never copied: it
// vanishes behind nothing or shows through what stands before it. Too large costs a menu the
// full copy it was meant to save.
TEST(DepthRegionTest, HoldsEveryPixelAnItemCanTouchAndLittleMore)
{
    const RegionCase cases[] = {
        {"an item ahead", {Box({1, 0.5f, 8})}, false, 1},
        {"two items far apart", {Box({-4, -1, 10}), Box({4, 1, 10})}, false, 2},
        {"ten items are merged into eight rectangles",
         {Box({-6, -2, 12}), Box({-3, -2, 12}), Box({0, -2, 12}), Box({3, -2, 12}), Box({6, -2, 12}), Box({-6, 2, 12}),
          Box({-3, 2, 12}), Box({0, 2, 12}), Box({3, 2, 12}), Box({6, 2, 12})},
         false, DepthRegion::MaxRects},
        {"an item wholly beside the window", {Box({40, 0, 8})}, false, 0},
        // Cut at the near plane: the part beyond it, rising to the right, is what is drawn.
        {"an item reaching past the camera",
         {{MeshKind::Box, Math::TRS({2, -1, 20}, Math::Identity(), {0.5f, 0.5f, 60}), {1, 1, 1, 1}}},
         false,
         1,
         0.3},
        {"an item that fills most of the window", {Box({0, 0, 4}, 5.0f)}, true, 0},
        {"an item placed nowhere", {{MeshKind::Box, Matrix4(std::nanf("")), {1, 1, 1, 1}}}, true, 0},
    };
    for (const RegionCase& c : cases) {
        SCOPED_TRACE(c.name);
        DepthRegion region;
        region.Reset(Size, ViewProjection());
        for (const DrawItem& item : c.items) region.Add(item);
        ASSERT_EQ(region.whole(), c.whole);
        if (c.whole) {
            EXPECT_TRUE(region.rects().empty());
            continue;
        }
        ASSERT_EQ(region.rects().size(), c.rects);
        long long area = 0;
        for (const PixelRect& r : region.rects()) area += r.Area();
        for (const DrawItem& item : c.items) {
            if (c.rects == 0) break;
            // Points all through the box, where the camera draws them (beyond its near plane).
            for (int i = 0; i <= 4; ++i)
                for (int j = 0; j <= 4; ++j)
                    for (int k = 0; k <= 40; ++k) {
                        const Vector3 world(item.model * Vector4(float(i) / 4 - 0.5f, float(j) / 4 - 0.5f, float(k) / 40 - 0.5f, 1));
                        if (world.z > 0.31f) {
                            EXPECT_TRUE(Holds(region.rects(), Pixel(world))) << i << "," << j << "," << k;
                        }
                    }
        }
        EXPECT_LT(double(area), c.maxShare * double(Size.x * Size.y) * double(c.items.size()));
    }
}

}  // namespace
}  // namespace bc
