#include "engine/render/RenderQueue.h"

#include <gtest/gtest.h>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "support/CaseName.h"

namespace bc {
namespace {

constexpr float ViewportHeight = 720.0f;

DrawItem Item(MeshKind mesh, Vector3 position, float alpha = 1.0f, float size = 1.0f)
{
    return {mesh, Math::TRS(position, Math::Identity(), Vector3(size)), Color{0.5f, 0.5f, 0.5f, alpha}};
}

// The game's camera: left-handed, looking along +z from `eye`.
FrameDrawData Frame(std::vector<DrawItem> items, bool orthographic = false, Vector3 eye = {0, 0, 0})
{
    FrameDrawData frame;
    frame.view = glm::lookAtLH(eye, eye + Vector3(0, 0, 1), Vector3(0, 1, 0));
    frame.projection = orthographic ? glm::orthoLH_NO(-8.0f, 8.0f, -4.5f, 4.5f, 0.3f, 100.0f)
                                    : glm::perspectiveLH_NO(60.0f * Math::Deg2Rad, 16.0f / 9.0f, 0.3f, 100.0f);
    frame.items = std::move(items);
    return frame;
}

std::vector<std::uint32_t> Indices(const std::vector<QueuedDraw>& draws)
{
    std::vector<std::uint32_t> out;
    for (const QueuedDraw& d : draws) out.push_back(d.item);
    return out;
}

struct CullCase {
    const char* name;
    bool orthographic;
    DrawItem item;
    bool drawn;
};

void PrintTo(const CullCase& c, std::ostream* os) { *os << c.name; }

class RenderQueueCullTest : public testing::TestWithParam<CullCase> {};

// Culling may only drop what cannot show: an item whose centre is out of view but whose body
// reaches in must stay, or its edge pops in late at the border of the screen.
TEST_P(RenderQueueCullTest, DropsOnlyWhatIsWhollyOutOfView)
{
    const CullCase& c = GetParam();
    RenderQueue queue;
    queue.Build(Frame({c.item}, c.orthographic), ViewportHeight);
    EXPECT_EQ(queue.opaque().size() + queue.translucent().size(), c.drawn ? 1u : 0u);
    EXPECT_EQ(queue.culled(), c.drawn ? 0u : 1u);
}

// At z = 10 the perspective view reaches ±5.77 up and down and ±10.26 across.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderQueueCullTest,
    testing::Values(CullCase{"ahead", false, Item(MeshKind::Box, {0, 0, 10}), true},
                    CullCase{"behind", false, Item(MeshKind::Box, {0, 0, -5}), false},
                    CullCase{"beyond the far plane", false, Item(MeshKind::Sphere, {0, 0, 120}), false},
                    CullCase{"far to the left", false, Item(MeshKind::Box, {-14, 0, 10}), false},
                    CullCase{"far above", false, Item(MeshKind::Cylinder, {0, 8, 10}), false},
                    CullCase{"centre left of view, corner inside", false, Item(MeshKind::Box, {-10.6f, 0, 10}), true},
                    CullCase{"large, centre above, reaching down", false, Item(MeshKind::Sphere, {0, 9, 10}, 1, 8), true},
                    CullCase{"translucent and behind", false, Item(MeshKind::Plane, {0, 0, -5}, 0.5f), false},
                    CullCase{"orthographic, inside", true, Item(MeshKind::Box, {7.5f, 4, 50}), true},
                    CullCase{"orthographic, beside", true, Item(MeshKind::Box, {9, 0, 50}), false}),
    [](const testing::TestParamInfo<CullCase>& p) { return test::CaseName(p.param.name); });

// Opaque items nearest first, so hidden surfaces fail the depth test before shading; translucent
// ones farthest first, so each blends over what is behind it. Ties keep the given order, so a
// decal laid on a surface at the same depth stays on top as it was before.
TEST(RenderQueueTest, OrdersOpaqueNearToFarAndTranslucentFarToNear)
{
    RenderQueue queue;
    queue.Build(Frame({Item(MeshKind::Box, {0, 0, 30}), Item(MeshKind::Box, {1, 0, 10}, 0.5f),
                       Item(MeshKind::Box, {0, 0, 5}), Item(MeshKind::Box, {0, 0, 20}, 0.5f),
                       Item(MeshKind::Plane, {2, 0, 30}), Item(MeshKind::Box, {0, 1, 12}, 0.0f),
                       Item(MeshKind::Box, {-1, 0, 5})}),
                ViewportHeight);
    EXPECT_EQ(Indices(queue.opaque()), (std::vector<std::uint32_t>{2, 6, 0, 4}));
    EXPECT_EQ(Indices(queue.translucent()), (std::vector<std::uint32_t>{3, 1}));
    // The invisible item is neither drawn nor counted as culled.
    EXPECT_EQ(queue.culled(), 0u);
}

// Depth is measured along the view, wherever the camera stands.
TEST(RenderQueueTest, DepthFollowsTheCamera)
{
    RenderQueue queue;
    queue.Build(Frame({Item(MeshKind::Box, {0, 0, 40}), Item(MeshKind::Box, {0, 0, 60})}, false, {0, 0, 50}),
                ViewportHeight);
    EXPECT_EQ(Indices(queue.opaque()), (std::vector<std::uint32_t>{1}));
    EXPECT_EQ(queue.culled(), 1u);
}

// Only round meshes have a coarser cut, and only where they look small: a sphere of diameter 1 at
// z = 10 spans 720 / (2 · tan 30° · 10) ≈ 62 px, at z = 20 about 31 px.
TEST(RenderQueueTest, RoundMeshesLookingSmallTakeTheLowDetail)
{
    RenderQueue queue;
    queue.Build(Frame({Item(MeshKind::Sphere, {0, 0, 10}), Item(MeshKind::Sphere, {0, 0, 20}),
                       Item(MeshKind::Cylinder, {0, 0, 40}), Item(MeshKind::Box, {0, 0, 60})}),
                ViewportHeight);
    ASSERT_EQ(queue.opaque().size(), 4u);
    EXPECT_EQ(queue.opaque()[0].detail, MeshDetail::Full);
    EXPECT_EQ(queue.opaque()[1].detail, MeshDetail::Low);
    EXPECT_EQ(queue.opaque()[2].detail, MeshDetail::Low);
    EXPECT_EQ(queue.opaque()[3].detail, MeshDetail::Full);
    // The same far sphere on a screen three times as tall is large enough again.
    queue.Build(Frame({Item(MeshKind::Sphere, {0, 0, 20})}), 3 * ViewportHeight);
    EXPECT_EQ(queue.opaque()[0].detail, MeshDetail::Full);
}

}  // namespace
}  // namespace bc
