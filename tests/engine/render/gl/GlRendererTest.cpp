// Draws through the real GL back end into SDL's offscreen video driver (no display needed) and
// checks pixels against the lighting model: colour × (ambient + light × max(0, n·-direction)).
#include "engine/render/gl/GlRenderer.h"

#include <gtest/gtest.h>

// SDL is private to the engine library; its headers are reached through their system path.
#include <SDL2/SDL_video.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <string_view>

#include "engine/platform/SdlPlatform.h"
#include "engine/render/gl/OffscreenDriver.h"

namespace bc {
namespace {

// The size gives a 4:3 picture. SetUp restores it before each test, and the cases below assert
// that the pixels read back have it.
constexpr int Width = 160, Height = 120;
// Pure channels let a probe tell items apart: red and green are items, and blue is the clear
// colour, so a lit red or green face has no blue in it.
const Color Red{1, 0, 0, 1}, Green{0, 1, 0, 1}, Blue{0, 0, 1, 1};
const Vector3 TowardCamera(0, 0, -1);

// Ints rather than bytes, so that Plus can add two colours without wrapping at 255.
struct Rgb {
    int r, g, b;
};

// The colour a face of normal `n` should get with the test light.
Rgb Lit(const Color& c, Vector3 n, Vector3 lightDirection, float alpha = 1.0f)
{
    // 0.2 and 0.7 must stay equal to the ambient and light intensity set in Frame(). For a face
    // towards the camera and light (0, -0.8, 0.6) the dot product is 0.6, so k = 0.2 + 0.7 × 0.6 =
    // 0.62 and red comes to 158. Light from behind is cut to zero, leaving 0.2, or 51.
    const float k = 0.2f + 0.7f * std::max(0.0f, glm::dot(n, -glm::normalize(lightDirection)));
    // Alpha scales the colour to the share it adds in a blend; adding 0.5 before the cast rounds
    // to the nearest level.
    return {int(c.r * k * alpha * 255 + 0.5f), int(c.g * k * alpha * 255 + 0.5f), int(c.b * k * alpha * 255 + 0.5f)};
}

// Expected result of a half-transparent face over another: each half-strength share is 79 here, so
// red over green should read about (79, 79, 0).
Rgb Plus(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }

DrawItem Item(MeshKind mesh, Vector3 position, Color color, Vector3 scale = {1, 1, 1},
              Quaternion rotation = Math::Identity())
{
    return {mesh, Math::TRS(position, rotation, scale), color};
}

// A world point the test looks at, and what it must show there.
struct Probe {
    Vector3 world;
    Rgb expected;
    // Allowed difference per channel, in levels of 255; it absorbs rounding between the shader's
    // arithmetic and Lit().
    int tolerance = 3;
};

struct RenderCase {
    const char* name;
    std::vector<DrawItem> items;
    Vector3 lightDirection;
    std::vector<Probe> probes;
};

// All tests share one window and renderer, so whatever one test leaves behind, such as a new
// window size, is there for the next.
class GlRendererTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Leaves s_platform null; SetUp makes the same check and skips before it would assert on
        // that null.
        if (!test::OffscreenDriverBuiltIn()) return;
        s_platform = test::OpenOffscreenWindow(Width, Height, s_error);
    }
    static void TearDownTestSuite() { s_platform.reset(); }

    void SetUp() override
    {
        if (!test::OffscreenDriverBuiltIn()) GTEST_SKIP() << "SDL was built without the offscreen video driver";
        ASSERT_NE(s_platform, nullptr) << s_error;
        // The resize test leaves the window at 200×100, so the size is put back here and the tests
        // can run in any order.
        SDL_SetWindowSize(s_platform->Window(), Width, Height);
    }

    IRenderer& Renderer() { return s_platform->Renderer(); }

    // Camera at the origin looking along +z: the view is the identity.
    static FrameDrawData Frame(std::vector<DrawItem> items, Vector3 lightDirection, Vector2Int size)
    {
        // `size` must be the drawable size the frame is rendered at: PixelAt reuses this
        // projection, and another aspect ratio would make probes look beside their items.
        FrameDrawData frame;
        frame.projection = glm::perspectiveLH_NO(60.0f * Math::Deg2Rad, float(size.x) / float(size.y), 0.3f, 100.0f);
        frame.lightDirection = glm::normalize(lightDirection);
        frame.lightColor = {1, 1, 1, 1};
        frame.lightIntensity = 0.7f;
        frame.ambient = {0.2f, 0.2f, 0.2f, 1};
        frame.clearColor = Blue;
        frame.items = std::move(items);
        return frame;
    }

    // Top-row-first pixel under a world point.
    static const std::uint8_t* PixelAt(const FrameDrawData& frame, const std::vector<std::uint8_t>& rgba, int w,
                                       int h, Vector3 world)
    {
        // Dividing by w gives -1..1 across the picture, then pixels. In a 160×120 frame the point
        // (1.5, 1, 4.75) lands at x 112.8 and 81.9 up from the bottom: column 112, row 119 - 81 =
        // 38.
        const Vector4 clip = frame.projection * frame.view * Vector4(world, 1);
        const float x = (clip.x / clip.w + 1) * 0.5f * float(w), yUp = (clip.y / clip.w + 1) * 0.5f * float(h);
        // A point outside the view is clamped to the nearest edge pixel, so the index below stays
        // inside the buffer.
        const int column = std::clamp(int(x), 0, w - 1), row = std::clamp(h - 1 - int(yUp), 0, h - 1);
        return &rgba[(std::size_t(row) * std::size_t(w) + std::size_t(column)) * 4];
    }

    static inline std::unique_ptr<SdlPlatform> s_platform;
    static inline std::string s_error;
};

TEST_F(GlRendererTest, DrawsLitPrimitivesWhereTheCameraSeesThem)
{
    // Already of unit length: it travels down and away from the camera, so a face towards the
    // camera gets 0.6 of the light.
    const Vector3 fromAboveFront(0, -0.8f, 0.6f);
    const Vector3 corner(-3.3f, 2.4f, 5);  // far from every item: the clear colour
    const Rgb front = Lit(Red, TowardCamera, fromAboveFront);
    const Rgb clear{0, 0, 255};
    const Quaternion faceCamera = Math::Euler(-90, 0, 0);  // turns +y towards the camera
    // A unit box at z = 5 has its near face at 4.5, and one scaled by 0.5 at 4.75, which is where
    // the probes look. The probe at x = 1.6 passes beside the red box and meets only the green one
    // behind it.
    const RenderCase cases[] = {
        {"box ahead", {Item(MeshKind::Box, {0, 0, 5}, Red)}, fromAboveFront, {{{0, 0, 4.5f}, front}, {corner, clear}}},
        {"light travelling into the face lights it fully",
         {Item(MeshKind::Box, {0, 0, 5}, Red)},
         {0, 0, 1},
         {{{0, 0, 4.5f}, Lit(Red, TowardCamera, {0, 0, 1})}}},
        {"light from behind leaves only ambient",
         {Item(MeshKind::Box, {0, 0, 5}, Red)},
         {0, 0, -1},
         {{{0, 0, 4.5f}, Lit(Red, TowardCamera, {0, 0, -1})}}},
        {"right and up stay right and up",
         {Item(MeshKind::Box, {1.5f, 1, 5}, Red, {0.5f, 0.5f, 0.5f})},
         fromAboveFront,
         {{{1.5f, 1, 4.75f}, front}, {{-1.5f, -1, 4.75f}, clear}, {{1.5f, -1, 4.75f}, clear}}},
        {"mirrored box is not drawn inside out",
         {Item(MeshKind::Box, {0, 0, 5}, Red, {-1, 1, 1})},
         fromAboveFront,
         {{{0, 0, 4.5f}, front}}},
        {"nearer item hides a farther one drawn after it",
         {Item(MeshKind::Box, {0, 0, 5}, Red), Item(MeshKind::Box, {0, 0, 9}, Green, {4, 4, 1})},
         fromAboveFront,
         {{{0, 0, 4.5f}, front}, {{1.6f, 0, 8.5f}, Lit(Green, TowardCamera, fromAboveFront)}}},
        {"translucent item blends over an opaque one listed after it",
         {Item(MeshKind::Box, {0, 0, 5}, {1, 0, 0, 0.5f}), Item(MeshKind::Box, {0, 0, 9}, Green, {4, 4, 1})},
         fromAboveFront,
         {{{0, 0, 4.5f}, Plus(Lit(Red, TowardCamera, fromAboveFront, 0.5f),
                              Lit(Green, TowardCamera, fromAboveFront, 0.5f))}}},
        {"plane faces +y", {Item(MeshKind::Plane, {0, 0, 5}, Red, {1, 1, 1}, faceCamera)}, fromAboveFront,
         {{{0, 0, 5}, front}}},
        {"cylinder runs along y", {Item(MeshKind::Cylinder, {0, 0, 5}, Red, {1, 1, 1}, faceCamera)}, fromAboveFront,
         {{{0, 0, 4.5f}, front}, {{0.6f, 0, 4.5f}, clear}}},
        // The centre pixel sits where facets meet, whose normals lean a few degrees apart.
        {"sphere", {Item(MeshKind::Sphere, {0, 0, 5}, Red)}, fromAboveFront, {{{0, 0, 4.5f}, front, 25}}},
        {"flattened item draws nothing", {Item(MeshKind::Box, {0, 0, 5}, Red, {1, 0, 1})}, fromAboveFront,
         {{{0, 0, 5}, clear}}},
    };
    for (const RenderCase& c : cases) {
        SCOPED_TRACE(c.name);
        const FrameDrawData frame = Frame(c.items, c.lightDirection, {Width, Height});
        Renderer().Render(frame);
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        // Must come between Render and Present, as a presented frame can no longer be read. It is
        // an ASSERT because PixelAt would index an empty buffer otherwise.
        ASSERT_TRUE(Renderer().ReadPixels(rgba, w, h));
        Renderer().Present();
        ASSERT_EQ(w, Width);
        ASSERT_EQ(h, Height);
        for (const Probe& p : c.probes) {
            const std::uint8_t* px = PixelAt(frame, rgba, w, h, p.world);
            const Rgb e = p.expected;
            EXPECT_NEAR(px[0], e.r, p.tolerance) << "at " << p.world.x << "," << p.world.y;
            EXPECT_NEAR(px[1], e.g, p.tolerance) << "at " << p.world.x << "," << p.world.y;
            EXPECT_NEAR(px[2], e.b, p.tolerance) << "at " << p.world.x << "," << p.world.y;
            EXPECT_EQ(px[3], 255) << "the window is opaque, so is its screenshot";
        }
    }
}

// A sphere sunk to its middle below y = -1, in view ahead of an eye at height 0.
DrawItem Sunk(float hiddenBelow, Quaternion rotation = Math::Identity())
{
    // Scaled to radius 1.5 around y = -1.5, the sphere spans heights -3 to 0, so its top third
    // rises above -1.
    DrawItem item = Item(MeshKind::Sphere, {0, -1.5f, 8}, Red, {3, 3, 3}, rotation);
    item.hiddenBelow = hiddenBelow;
    return item;
}

TEST_F(GlRendererTest, LeavesOutWhatIsHiddenBelowOnlyWhereNoEyeCanSeeIt)
{
    // Shines along the view, so the visible front is well lit. Ambient alone would give red 51,
    // under the threshold of 100 used below.
    const Vector3 light(0, 0, 1);
    const float inf = std::numeric_limits<float>::infinity();
    // The line of sight through `low` meets the sphere near y = -2, below the -1 level; the one
    // through `high` meets it above that level.
    const Vector3 low(0, -2.0f, 8 - 1.4f), high(0, -0.3f, 8 - 1.45f);  // on the sphere's front
    // The lower part may go only if the eye is strictly above the level and the mesh is upright.
    // In the other cases, NaN included, the whole item must be drawn.
    const struct {
        const char* name;
        DrawItem item;
        bool lowShows;
    } cases[] = {
        {"nothing hidden", Sunk(-inf), true},
        {"hidden below -1, eye above it", Sunk(-1), false},
        {"hidden below the eye's own height: the eye is not above it", Sunk(0), true},
        {"turned upside down, its triangles no longer run top-down", Sunk(-1, Math::Euler(0, 0, 180)), true},
        {"not a number", Sunk(std::numeric_limits<float>::quiet_NaN()), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FrameDrawData frame = Frame({c.item}, light, {Width, Height});
        Renderer().Render(frame);
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        ASSERT_TRUE(Renderer().ReadPixels(rgba, w, h));
        Renderer().Present();
        EXPECT_GT(PixelAt(frame, rgba, w, h, high)[0], 100) << "what reaches above is always drawn";
        // The clear colour has no red, so a left-out part reads 0 and a drawn one well over 100.
        EXPECT_EQ(PixelAt(frame, rgba, w, h, low)[0] > 100, c.lowShows);
    }

    // Under an opaque surface at that height the picture is the same with the part left out.
    std::vector<std::uint8_t> pictures[2];
    // Picture 0 draws the whole sphere, picture 1 leaves out the part under the water.
    for (int hidden = 0; hidden < 2; ++hidden) {
        const DrawItem water = Item(MeshKind::Plane, {0, -1, 8}, Green, {40, 1, 40});
        const FrameDrawData frame = Frame({Sunk(hidden ? -1.0f : -inf), water}, {0, -1, 1}, {Width, Height});
        Renderer().Render(frame);
        int w = 0, h = 0;
        ASSERT_TRUE(Renderer().ReadPixels(pictures[hidden], w, h));
        Renderer().Present();
    }
    // Compared byte for byte with no tolerance: leaving triangles out must not shift even an edge
    // pixel along the waterline.
    EXPECT_TRUE(pictures[0] == pictures[1]);
}

TEST_F(GlRendererTest, FollowsTheWindowSizeAndReadsOnlyAnUnpresentedFrame)
{
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    // Starts with no unpresented frame, whichever test ran before.
    Renderer().Present();
    EXPECT_FALSE(Renderer().ReadPixels(rgba, w, h)) << "nothing rendered since the last swap";

    SDL_SetWindowSize(s_platform->Window(), 200, 100);
    // The new size must be visible at once, without an event being handled in between.
    ASSERT_EQ(Renderer().DrawableSize(), Vector2Int(200, 100));
    const FrameDrawData frame = Frame({Item(MeshKind::Box, {0, 0, 5}, Red)}, {0, 0, 1}, {200, 100});
    Renderer().Render(frame);
    ASSERT_TRUE(Renderer().ReadPixels(rgba, w, h));
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 100);
    ASSERT_EQ(rgba.size(), 200u * 100u * 4u);
    EXPECT_NEAR(PixelAt(frame, rgba, w, h, {0, 0, 4.5f})[0], Lit(Red, TowardCamera, {0, 0, 1}).r, 3);
    // This point falls at column 48, row 24, left of and above the box. The clear colour passes
    // through no lighting, so it is compared exactly.
    EXPECT_EQ(PixelAt(frame, rgba, w, h, {-3, 1.5f, 5})[2], 255);

    Renderer().Present();
    EXPECT_FALSE(Renderer().ReadPixels(rgba, w, h));
}

}  // namespace
}  // namespace bc
