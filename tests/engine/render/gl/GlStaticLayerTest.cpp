// The static layer through the real GL back end, on SDL's offscreen driver, in a desktop core
// and a GLES context: every frame drawn with the layer must equal the same frame drawn whole by
// a renderer that has never seen an earlier one (its first frame always draws every item).
#include "engine/render/gl/GlRenderer.h"

#include <gtest/gtest.h>

// SDL is private to the engine library; its headers are reached through their system path.
#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <string>

#include "engine/render/gl/OffscreenDriver.h"

namespace bc {
namespace {

struct ContextKind {
    const char* name;
    int profile;
    int major, minor;
    int depthBits, stencilBits;  // the window's, at least
    bool layerUsable;            // false: a depth format the layer cannot copy into
};

void PrintTo(const ContextKind& k, std::ostream* os) { *os << k.name; }

// A window and context of one kind, made and dropped by hand: the platform picks the kind
// itself, and the test must see both.
class GlStaticLayerTest : public testing::TestWithParam<ContextKind> {
protected:
    void SetUp() override
    {
        if (!test::OffscreenDriverBuiltIn()) GTEST_SKIP() << "SDL was built without the offscreen video driver";
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, GetParam().profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, GetParam().major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, GetParam().minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, GetParam().depthBits);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, GetParam().stencilBits);
        _window = SDL_CreateWindow("static layer", 0, 0, 160, 120, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
        ASSERT_NE(_window, nullptr) << SDL_GetError();
        _context = SDL_GL_CreateContext(_window);
        if (!_context) GTEST_SKIP() << "no " << GetParam().name << " context: " << SDL_GetError();
        SDL_GL_MakeCurrent(_window, _context);
    }

    void TearDown() override
    {
        if (_context) SDL_GL_DeleteContext(_context);
        if (_window) SDL_DestroyWindow(_window);
        SDL_Quit();
    }

    std::unique_ptr<GlRenderer> Renderer()
    {
        std::string error;
        auto renderer = GlRenderer::Create(_window, GetParam().profile == SDL_GL_CONTEXT_PROFILE_ES, error);
        EXPECT_NE(renderer, nullptr) << error;
        return renderer;
    }

    static std::vector<std::uint8_t> Picture(GlRenderer& renderer, const FrameDrawData& frame)
    {
        renderer.Render(frame);
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(renderer.ReadPixels(rgba, w, h));
        return rgba;
    }

    // Depth that rejects everything, so a pixel the layer's depth is not copied to where a live
    // item needs it shows: a window's buffers hold anything after a swap.
    static void SpoilWindowDepth()
    {
        using DepthMask = void(APIENTRY*)(GLboolean);
        using ClearDepthf = void(APIENTRY*)(GLfloat);
        using Clear = void(APIENTRY*)(GLbitfield);
        reinterpret_cast<DepthMask>(SDL_GL_GetProcAddress("glDepthMask"))(GL_TRUE);
        reinterpret_cast<ClearDepthf>(SDL_GL_GetProcAddress("glClearDepthf"))(0.0f);
        reinterpret_cast<Clear>(SDL_GL_GetProcAddress("glClear"))(GL_DEPTH_BUFFER_BIT);
    }

    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
};

DrawItem Box(Vector3 at, Vector3 size, Color color) { return {MeshKind::Box, Math::TRS(at, Math::Identity(), size), color}; }

// A wall of still boxes, two still boxes before it, a box that slides between them (in front of
// the wall, behind the two) and a translucent sphere over all of it.
FrameDrawData Frame(int n, Vector2Int size)
{
    FrameDrawData frame;
    frame.view = glm::lookAtLH(Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(0, 1, 0));
    frame.projection = glm::perspectiveLH_NO(60.0f * Math::Deg2Rad, float(size.x) / float(size.y), 0.3f, 100.0f);
    frame.lightDirection = glm::normalize(Vector3(0.3f, -0.8f, 0.6f));
    frame.clearColor = {0.1f, 0.2f, 0.6f, 1};
    for (int i = 0; i < 6; ++i)
        frame.items.push_back(Box({float(i - 3) * 1.6f, float(i % 2) - 0.5f, 10}, {1.5f, 1.5f, 1}, {0.9f, 0.5f, 0.1f * float(i), 1}));
    frame.items.push_back(Box({-1, 0, 6}, {0.6f, 3, 0.6f}, {0.2f, 0.8f, 0.2f, 1}));
    frame.items.push_back(Box({1, 0, 6}, {0.6f, 3, 0.6f}, {0.2f, 0.8f, 0.8f, 1}));
    frame.items.push_back(Box({-3 + 0.25f * float(n), 0, 8}, {1, 1, 1}, {0.9f, 0.1f, 0.1f, 1}));
    frame.items.push_back({MeshKind::Sphere, Math::TRS({0.5f, -0.5f, 4}, Math::Identity(), Vector3(1.2f)), {1, 1, 1, 0.4f}});
    // A still item that changes: the frame right after must not show it as it was.
    if (n >= 12) frame.items[2].color = {0.1f, 0.9f, 0.9f, 1};
    return frame;
}

// A frame from the layer that is not exactly the frame drawn whole shows a stale or misplaced
// item, a hole where a live item should pass behind a still one, or a blend over the wrong
// colour.
TEST_P(GlStaticLayerTest, FramesFromTheLayerEqualFramesDrawnWhole)
{
    std::unique_ptr<GlRenderer> layered = Renderer();
    ASSERT_NE(layered, nullptr);
    std::string actions;
    for (int n = 0; n < 51; ++n) {
        SCOPED_TRACE("frame " + std::to_string(n));
        // A resize: the layer is made again at the new size.
        if (n == 20) SDL_SetWindowSize(_window, 200, 100);
        const FrameDrawData frame = Frame(n, layered->DrawableSize());
        const std::vector<std::uint8_t> got = Picture(*layered, frame);
        const StaticLayerAction action = layered->staticLayerPlan().action();
        actions += action == StaticLayerAction::DrawAll ? 'D' : action == StaticLayerAction::Rebuild ? 'R' : 'U';
        std::unique_ptr<GlRenderer> whole = Renderer();
        ASSERT_NE(whole, nullptr);
        const std::vector<std::uint8_t> expected = Picture(*whole, frame);
        layered->Present();
        SpoilWindowDepth();
        ASSERT_EQ(got.size(), expected.size());
        std::size_t differ = 0;
        for (std::size_t i = 0; i < got.size(); ++i) differ += got[i] != expected[i];
        EXPECT_EQ(differ, 0u) << "bytes that differ from the frame drawn whole (" << actions << ")";
    }
    // The layer was used: built once the scene had stood still, dropped when a still item changed,
    // built again (its rebuilds at least 15 frames apart), and made again after the resize (30
    // apart then: the layer before it was used once only). Or, where it cannot be, never.
    const std::string used = "DDDR" + std::string(8, 'U') + "DDDDDDRU" + std::string(28, 'D') + "RUU";
    EXPECT_EQ(actions, GetParam().layerUsable ? used : std::string(used.size(), 'D'));
}

// A still wall (and boxes beside it) with a box that slides behind the wall, then out from
// behind it. While it is hidden the renderer may call a frame the same as the one presented; it
// must never do so where the frame drawn whole differs.
FrameDrawData HiddenMoverFrame(int n, Vector2Int size)
{
    FrameDrawData frame = Frame(0, size);
    frame.items.resize(6);
    frame.items.push_back(Box({0, 0, 9}, {8, 8, 0.2f}, {0.6f, 0.6f, 0.6f, 1}));
    const float x = n < 30 ? -2.0f + 0.1f * float(n % 10) : -2.0f + 0.5f * float(n - 30);
    frame.items.push_back(Box({x, 0, 12}, {1, 1, 1}, {0.9f, 0.1f, 0.1f, 1}));
    return frame;
}

TEST_P(GlStaticLayerTest, APictureIsCalledTheSameOnlyWhereItIs)
{
    std::unique_ptr<GlRenderer> layered = Renderer();
    ASSERT_NE(layered, nullptr);
    FrameDrawData presented = HiddenMoverFrame(0, layered->DrawableSize());
    std::vector<std::uint8_t> shown = Picture(*layered, presented);
    layered->Present();
    int same = 0;
    for (int n = 1; n < 45; ++n) {
        SCOPED_TRACE("frame " + std::to_string(n));
        const FrameDrawData frame = HiddenMoverFrame(n, layered->DrawableSize());
        std::unique_ptr<GlRenderer> whole = Renderer();
        ASSERT_NE(whole, nullptr);
        const std::vector<std::uint8_t> expected = Picture(*whole, frame);
        if (layered->WouldLookTheSame(frame, presented)) {
            ++same;
            EXPECT_EQ(expected, shown) << "called the same, but drawn whole it differs";
            continue;
        }
        shown = Picture(*layered, frame);
        layered->Present();
        SpoilWindowDepth();
        presented = frame;
        EXPECT_EQ(shown, expected);
    }
    // Only where the depth can be read back (not GLES) and the layer is made at all.
    const bool readsDepth = GetParam().profile != SDL_GL_CONTEXT_PROFILE_ES && GetParam().layerUsable;
    if (readsDepth) {
        EXPECT_GE(same, 20) << "the box behind the wall moved 30 frames";
    } else {
        EXPECT_EQ(same, 0);
    }
}

// The same scene with a second box that slides before the wall: every frame is drawn, over the
// layer, and the box behind the wall, found hidden there, is left out of the drawing.
TEST_P(GlStaticLayerTest, ItemsHiddenBehindTheLayerAreLeftOutUnseen)
{
    std::unique_ptr<GlRenderer> layered = Renderer();
    ASSERT_NE(layered, nullptr);
    int reused = 0;
    for (int n = 0; n < 40; ++n) {
        SCOPED_TRACE("frame " + std::to_string(n));
        FrameDrawData frame = HiddenMoverFrame(n % 10, layered->DrawableSize());
        frame.items.push_back(Box({-2.0f + 0.1f * float(n), -1.5f, 6}, {0.5f, 0.5f, 0.5f}, {0.1f, 0.9f, 0.1f, 1}));
        const std::vector<std::uint8_t> got = Picture(*layered, frame);
        reused += layered->staticLayerPlan().action() == StaticLayerAction::Reuse;
        std::unique_ptr<GlRenderer> whole = Renderer();
        ASSERT_NE(whole, nullptr);
        EXPECT_EQ(got, Picture(*whole, frame));
        layered->Present();
        SpoilWindowDepth();
    }
    if (GetParam().layerUsable) {
        EXPECT_GT(reused, 20);
    }
}

// A still scene (a translucent sphere in it) under a UI rect that slides every frame, then a
// box of the scene that moves too: the kept 3D picture serves while only the UI moves, and
// every frame equals the frame drawn whole.
TEST_P(GlStaticLayerTest, OnlyTheUiIsDrawnAgainOverAStillScene)
{
    std::unique_ptr<GlRenderer> layered = Renderer();
    ASSERT_NE(layered, nullptr);
    std::string fromPicture;
    for (int n = 0; n < 30; ++n) {
        SCOPED_TRACE("frame " + std::to_string(n));
        FrameDrawData frame = Frame(0, layered->DrawableSize());
        if (n >= 20) frame.items[8].model = Math::TRS({-3 + 0.25f * float(n), 0, 8}, Math::Identity(), Vector3(1));
        UiDrawItem hand;
        hand.shape = UiShape::RoundedRect;
        hand.min = {10.0f + 3.0f * float(n), 20};
        hand.size = {30, 20};
        hand.cornerRadius = 6;
        hand.color = {1, 1, 1, 0.8f};
        frame.uiItems.push_back(hand);
        const std::vector<std::uint8_t> got = Picture(*layered, frame);
        fromPicture += layered->lastFrameFromPicture() ? 'P' : '-';
        std::unique_ptr<GlRenderer> whole = Renderer();
        ASSERT_NE(whole, nullptr);
        EXPECT_EQ(got, Picture(*whole, frame));
        layered->Present();
        SpoilWindowDepth();
    }
    // Kept on the fourth frame, the third to look like the one before it, then used until the
    // scene moves.
    EXPECT_EQ(fromPicture, "----" + std::string(16, 'P') + std::string(10, '-'));
}

INSTANTIATE_TEST_SUITE_P(Contexts, GlStaticLayerTest,
                         testing::Values(ContextKind{"desktop_core", SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, 24, 0, true},
                                         ContextKind{"desktop_core_stencil", SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, 24, 8, true},
                                         // What Mesa under X sometimes picks for a window.
                                         ContextKind{"desktop_core_depth32", SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, 32, 0, true},
                                         ContextKind{"gles", SDL_GL_CONTEXT_PROFILE_ES, 3, 0, 24, 0, true},
                                         ContextKind{"gles_depth16", SDL_GL_CONTEXT_PROFILE_ES, 3, 0, 16, 0, true},
                                         // GLES has no 32-bit fixed-point depth renderbuffer.
                                         ContextKind{"gles_depth32", SDL_GL_CONTEXT_PROFILE_ES, 3, 0, 32, 0, false}),
                         [](const testing::TestParamInfo<ContextKind>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace bc
