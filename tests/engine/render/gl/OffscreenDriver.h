#pragma once
// Whether this SDL can draw without a display (its offscreen video driver): the GL tests skip
// themselves otherwise. And the window they draw into.
#include <SDL2/SDL_video.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/SdlPlatform.h"

namespace bc::test {

inline bool OffscreenDriverBuiltIn()
{
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
        if (std::string_view(SDL_GetVideoDriver(i)) == "offscreen") return true;
    return false;
}

// A window of exactly width×height on the offscreen driver, without vsync; null (with `error`
// set) when it cannot be made.
inline std::unique_ptr<SdlPlatform> OpenOffscreenWindow(int width, int height, std::string& error)
{
    WindowOptions options;
    options.width = width;
    options.height = height;
    options.offscreen = true;
    options.vsync = false;
    auto platform = SdlPlatform::Create(options, error);
    if (platform) SDL_SetWindowSize(platform->Window(), width, height);
    return platform;
}

}  // namespace bc::test
