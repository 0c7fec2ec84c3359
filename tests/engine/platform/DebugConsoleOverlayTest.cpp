// The debug console over a real GL window (SDL's offscreen driver): F1 opens it only when the
// console is enabled, and then it is drawn over the frame.
#include <gtest/gtest.h>

// SDL is private to the engine library; its headers are reached through their system path.
#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

#include "engine/debug/DebugConsole.h"
#include "engine/input/PointerEvent.h"
#include "engine/platform/DebugConsoleOverlay.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/FrameDrawData.h"

namespace bc {
namespace {

void PressKey(SDL_Scancode key)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = key;
    event.key.keysym.sym = SDL_GetKeyFromScancode(key);
    SDL_PushEvent(&event);
    event.type = SDL_KEYUP;
    SDL_PushEvent(&event);
}

TEST(DebugConsoleOverlayTest, TheToggleKeyOpensAnEnabledConsoleAndItIsDrawn)
{
    WindowOptions options;
    options.width = 640;
    options.height = 360;
    options.offscreen = true;
    options.vsync = false;
    std::string error;
    auto platform = SdlPlatform::Create(options, error);
    if (!platform) GTEST_SKIP() << error;
    DebugConsole& console = DebugConsole::Instance();
    console.Reset();
    DebugConsoleOverlay overlay(*platform, console);

    const auto frame = [&] {
        std::vector<PointerEvent> events;
        platform->Input().Poll(0, events);
        FrameDrawData empty;
        platform->Renderer().Render(empty);
        std::vector<std::uint8_t> pixels;
        int w = 0, h = 0;
        EXPECT_TRUE(platform->Renderer().ReadPixels(pixels, w, h));
        platform->Renderer().Present();
        return pixels;
    };
    const std::vector<std::uint8_t> plain = frame();
    PressKey(SDL_SCANCODE_F1);
    EXPECT_EQ(frame(), plain) << "a console the settings did not enable stays closed";
    EXPECT_FALSE(console.open());

    console.SetEnabled(true);
    PressKey(SDL_SCANCODE_GRAVE);
    frame();
    EXPECT_TRUE(console.open());
    EXPECT_NE(frame(), plain);
    PressKey(SDL_SCANCODE_F1);
    frame();
    EXPECT_FALSE(console.open());
    console.Reset();
}

}  // namespace
}  // namespace bc
