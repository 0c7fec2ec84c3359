#include "engine/render/gl/GlApi.h"

#include <SDL_video.h>

namespace bc {

bool GlApi::Load(std::string& error)
{
    std::string missing;
    // Function pointers come back as void*: the cast through the member's own type is the
    // documented way to use SDL_GL_GetProcAddress.
#define BC_GL_LOAD(ret, name, params)                                                   \
    name = reinterpret_cast<ret(APIENTRY*) params>(SDL_GL_GetProcAddress("gl" #name)); \
    if (!name) missing += (missing.empty() ? "gl" : ", gl") + std::string(#name);
    BC_GL_FUNCTIONS(BC_GL_LOAD)
    BC_GL_FRAMEBUFFER_FUNCTIONS(BC_GL_LOAD)
#undef BC_GL_LOAD
    if (missing.empty()) return true;
    error = "OpenGL functions missing: " + missing;
    return false;
}

}  // namespace bc
