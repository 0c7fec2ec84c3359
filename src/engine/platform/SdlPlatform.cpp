#include "engine/platform/SdlPlatform.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/SdlInput.h"
#include "engine/render/gl/GlRenderer.h"

namespace bc {
namespace {

struct ContextRequest {
    const char* name;
    int profile;
    int major;
    int minor;
};

constexpr ContextRequest Requests[] = {
    {"OpenGL 3.3 core", SDL_GL_CONTEXT_PROFILE_CORE, 3, 3},
    {"OpenGL ES 3.0", SDL_GL_CONTEXT_PROFILE_ES, 3, 0},
};

std::set<std::string> LoadedLibraries()
{
    std::set<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            if (info->dlpi_name && info->dlpi_name[0]) static_cast<std::set<std::string>*>(out)->insert(info->dlpi_name);
            return 0;
        },
        &names);
    return names;
}

// The vendor-neutral dispatch libraries (libglvnd) hold no driver blocks; kept loaded past
// SDL's unload they leave thread state that crashes LeakSanitizer's scan, so they go as SDL
// intends.
bool IsGlDispatch(const std::string& path)
{
    const std::string name = path.substr(path.find_last_of('/') + 1);
    for (const char* prefix : {"libGL.so", "libEGL.so", "libGLX.so", "libGLdispatch.so", "libOpenGL.so", "libGLESv"})
        if (name.rfind(prefix, 0) == 0) return true;
    return false;
}

// SDL unloads the GL driver when its video shuts down, while the driver's globals still hold
// the blocks it allocated for the process's lifetime. LeakSanitizer then scans neither, and
// reports those blocks as leaks of an "<unknown module>" that no suppression can name. Keeping
// the libraries the window and context brought in (but the dispatch ones) mapped until exit
// keeps the blocks reachable, whatever the GL vendor; a library loaded before is unaffected.
void KeepLibrariesLoadedSince(const std::set<std::string>& before)
{
    for (const std::string& name : LoadedLibraries())
        if (!before.count(name) && !IsGlDispatch(name)) dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

// True when some display shows enough of a window's top edge at `position` to take hold of it.
bool OnADisplay(Vector2Int position, Vector2Int size)
{
    const SDL_Rect top{position.x, position.y, size.x, 32};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds, shown;
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_IntersectRect(&top, &bounds, &shown) &&
            shown.w >= std::min(size.x, 64))
            return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const WindowOptions& options, std::string& error)
{
    if (options.width <= 0 || options.height <= 0) {
        error = "bad window size " + std::to_string(options.width) + "x" + std::to_string(options.height);
        return nullptr;
    }
    std::unique_ptr<SdlPlatform> platform(new SdlPlatform());
    const std::set<std::string> librariesBefore = LoadedLibraries();
    // Override, not default priority: an SDL_VIDEODRIVER left in the environment must not
    // send an offscreen run to a display it may not have.
    if (options.offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = fmt::format("{}: {}", options.offscreen ? "no offscreen video driver" : "cannot start SDL video",
                            SDL_GetError());
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    platform->_videoDriver = driver ? driver : "";
    // With no display SDL quietly settles for a driver that shows nothing; a player who asked
    // for a window must hear about it instead of staring at a game running invisibly.
    if (!options.offscreen && (platform->_videoDriver == "offscreen" || platform->_videoDriver == "dummy")) {
        error = "no display found: run with --headless (for example --headless --autoplay) or --offscreen";
        return nullptr;
    }
    if (!platform->CreateWindowAndContext(options, error)) return nullptr;

    platform->_renderer = GlRenderer::Create(platform->_window, platform->_gles, error);
    if (!platform->_renderer) return nullptr;
    KeepLibrariesLoadedSince(librariesBefore);
    platform->_input = std::make_unique<SdlInput>(platform->_window);
    platform->_input->SetFullscreenToggle([p = platform.get()] { p->ToggleFullscreen(); });
    platform->_input->SetPictureLostHandler([r = platform->_renderer.get()] { r->ForgetPresented(); });
    Log::Info("video driver {}, {}", platform->_videoDriver, platform->_renderer->Description());
    return platform;
}

bool SdlPlatform::CreateWindowAndContext(const WindowOptions& options, std::string& error)
{
    std::string failures;
    for (const ContextRequest& request : Requests) {
        // The window's pixel format can depend on the context kind (EGL vs GLX), so each
        // attempt gets a fresh window.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, request.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, request.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, request.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        const Vector2Int size(options.width, options.height);
        const bool placed = options.position && OnADisplay(*options.position, size);
        const Vector2Int position = placed ? *options.position : Vector2Int(SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        _window = SDL_CreateWindow(options.title.c_str(), position.x, position.y, size.x, size.y,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                       (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
        if (!_window) {
            failures += fmt::format("{}{}: no window ({})", failures.empty() ? "" : "; ", request.name, SDL_GetError());
            continue;
        }
        _context = SDL_GL_CreateContext(_window);
        if (_context) {
            _gles = request.profile == SDL_GL_CONTEXT_PROFILE_ES;
            _windowed.size = size;
            if (placed) _windowed.position = position;
            SDL_GL_MakeCurrent(_window, _context);
            // Offscreen and some drivers cannot change the interval; that only costs tearing.
            if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0)
                Log::Debug("swap interval not set: {}", SDL_GetError());
            return true;
        }
        failures += fmt::format("{}{}: {}", failures.empty() ? "" : "; ", request.name, SDL_GetError());
        SDL_DestroyWindow(_window);
        _window = nullptr;
    }
    error = "no OpenGL context: " + failures;
    return false;
}

SdlPlatform::~SdlPlatform()
{
    // The renderer's GL objects go while their context is still current.
    _input.reset();
    _renderer.reset();
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    // Also after a failed start: SDL_Quit clears the driver hint set for this platform.
    SDL_Quit();
}

IRenderer& SdlPlatform::Renderer() { return *_renderer; }
IInputBackend& SdlPlatform::Input() { return *_input; }

void SdlPlatform::SetTitle(const std::string& title)
{
    if (_window) SDL_SetWindowTitle(_window, title.c_str());
}

bool SdlPlatform::IsFullscreen() const { return _window && (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0; }

void SdlPlatform::RememberWindowedPlacement()
{
    Vector2Int size, position;
    SDL_GetWindowSize(_window, &size.x, &size.y);
    SDL_GetWindowPosition(_window, &position.x, &position.y);
    _windowed.size = size;
    _windowed.position = position;
}

void SdlPlatform::ToggleFullscreen()
{
    if (!_window) return;
    const bool leaving = IsFullscreen();
    if (!leaving) RememberWindowedPlacement();
    if (SDL_SetWindowFullscreen(_window, leaving ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Log::Warn("fullscreen could not be {}: {}", leaving ? "left" : "entered", SDL_GetError());
        return;
    }
    if (leaving) {
        // Not every driver puts the window back by itself (the offscreen one keeps the screen's
        // size), so say where it goes.
        SDL_SetWindowSize(_window, _windowed.size.x, _windowed.size.y);
        if (_windowed.position) SDL_SetWindowPosition(_window, _windowed.position->x, _windowed.position->y);
    }
    Log::Info("{} fullscreen", leaving ? "left" : "entered");
}

WindowPlacement SdlPlatform::Placement() const
{
    WindowPlacement placement = _windowed;
    placement.fullscreen = IsFullscreen();
    if (_window && !placement.fullscreen) {
        SDL_GetWindowSize(_window, &placement.size.x, &placement.size.y);
        Vector2Int position;
        SDL_GetWindowPosition(_window, &position.x, &position.y);
        placement.position = position;
    }
    return placement;
}

}  // namespace bc
