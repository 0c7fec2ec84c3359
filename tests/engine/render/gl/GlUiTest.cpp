// Screen-space UI quads through the real GL back end (SDL's offscreen driver): placed in
// pixels from the bottom-left, blended in list order, over the 3D scene regardless of depth.
#include <gtest/gtest.h>

#include <SDL2/SDL_video.h>

#include <cstddef>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>
#include <string_view>
#include <vector>

#include "engine/platform/SdlPlatform.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/OffscreenDriver.h"

namespace bc {
namespace {

constexpr int Width = 160, Height = 120;

// The colour a pixel should have, from the bottom-left like the UI's coordinates.
struct Probe {
    int x, y;
    int r, g, b;
};

template <std::size_t N>
void ExpectPixels(const std::vector<std::uint8_t>& rgba, int w, int h, const Probe (&probes)[N])
{
    for (const Probe& p : probes) {
        const std::uint8_t* px = &rgba[(std::size_t(h - 1 - p.y) * std::size_t(w) + std::size_t(p.x)) * 4];
        SCOPED_TRACE(testing::Message() << "pixel " << p.x << "," << p.y);
        EXPECT_NEAR(px[0], p.r, 3);
        EXPECT_NEAR(px[1], p.g, 3);
        EXPECT_NEAR(px[2], p.b, 3);
    }
}

TEST(GlUiTest, QuadsLandOnTheirPixelsBlendedAndOnTop)
{
    if (!test::OffscreenDriverBuiltIn()) GTEST_SKIP() << "SDL was built without the offscreen video driver";
    std::string error;
    auto platform = test::OpenOffscreenWindow(Width, Height, error);
    ASSERT_NE(platform, nullptr) << error;

    FrameDrawData frame;
    frame.projection = glm::perspectiveLH_NO(60.0f * Math::Deg2Rad, float(Width) / float(Height), 0.3f, 100.0f);
    frame.clearColor = {0, 0, 1, 1};
    frame.items.push_back({MeshKind::Box, Math::TRS({0, 0, 5}, Math::Identity(), {1, 1, 1}), {1, 0, 0, 1}});
    frame.uiItems = {
        {{10, 10}, {40, 30}, {1, 0, 0, 1}, 1.0f},
        {{30, 10}, {40, 30}, {1, 1, 1, 0.5f}, 1.0f},   // half over the red quad, half over the clear colour
        {{100, 90}, {60, 20}, {0, 1, 0, 1}, 0.5f},     // only the left half shows
        {{75, 55}, {10, 10}, {0, 1, 0, 1}, 1.0f},      // over the box, which is nearer than nothing
    };
    IRenderer& renderer = platform->Renderer();
    renderer.Render(frame);
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer.ReadPixels(rgba, w, h));
    ASSERT_EQ(w, Width);
    ASSERT_EQ(h, Height);

    const Probe probes[] = {
        {20, 20, 255, 0, 0},   {40, 20, 255, 128, 128}, {60, 20, 128, 128, 255}, {75, 20, 0, 0, 255},
        {110, 100, 0, 255, 0}, {145, 100, 0, 0, 255},   {80, 60, 0, 255, 0},     {20, 45, 0, 0, 255},
    };
    ExpectPixels(rgba, w, h, probes);
}

// Each run of one shape draws with its own program: later runs must still land on earlier ones,
// whatever their shape.
TEST(GlUiTest, RunsOfDifferentShapesKeepTheListOrder)
{
    if (!test::OffscreenDriverBuiltIn()) GTEST_SKIP() << "SDL was built without the offscreen video driver";
    std::string error;
    auto platform = test::OpenOffscreenWindow(Width, Height, error);
    ASSERT_NE(platform, nullptr) << error;

    const auto item = [](Vector2 min, Vector2 size, Color color, UiShape shape) {
        UiDrawItem ui{min, size, color, 1.0f};
        ui.shape = shape;
        ui.cornerRadius = 3;
        return ui;
    };
    FrameDrawData frame;
    frame.clearColor = {0, 0, 0, 1};
    frame.uiItems = {
        item({10, 10}, {60, 60}, {1, 0, 0, 1}, UiShape::Ellipse),
        item({40, 10}, {60, 30}, {0, 1, 0, 1}, UiShape::Rect),         // over the ellipse's lower right
        item({50, 20}, {20, 10}, {1, 1, 1, 1}, UiShape::RoundedRect),  // over the rect
        item({55, 22}, {6, 6}, {0, 0, 1, 1}, UiShape::Ellipse),        // over the rounded rect
    };
    IRenderer& renderer = platform->Renderer();
    renderer.Render(frame);
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer.ReadPixels(rgba, w, h));
    const Probe probes[] = {
        {25, 40, 255, 0, 0}, {45, 30, 0, 255, 0}, {65, 25, 255, 255, 255}, {58, 25, 0, 0, 255}, {12, 12, 0, 0, 0},
    };
    ExpectPixels(rgba, w, h, probes);
}

}  // namespace
}  // namespace bc
