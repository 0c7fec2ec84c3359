#pragma once
// Whether this SDL can draw without a display (its offscreen video driver): the GL tests skip
// themselves otherwise.
#include <SDL2/SDL_video.h>

#include <string_view>

namespace bc::test {

inline bool OffscreenDriverBuiltIn()
{
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
        if (std::string_view(SDL_GetVideoDriver(i)) == "offscreen") return true;
    return false;
}

}  // namespace bc::test
