#pragma once
// The SDL window with its OpenGL context, and the renderer and input built on them. One
// platform at a time: it initialises SDL's video and shuts SDL down when it goes.
#include <memory>
#include <optional>
#include <string>

#include "engine/input/IInputBackend.h"
#include "engine/platform/WindowPlacement.h"
#include "engine/render/IRenderer.h"

struct SDL_Window;

namespace bc {

class GlRenderer;
class SdlInput;

struct WindowOptions {
    int width = 1280;
    int height = 720;
    // Where the window opens; ignored when no display shows that spot any more (a monitor
    // unplugged since), and then the window is centred.
    std::optional<Vector2Int> position;
    bool fullscreen = false;
    // Draw through SDL's offscreen video driver: no display needed, no input arrives.
    bool offscreen = false;
    std::string title = "Boltcart";
    bool vsync = true;
};

class SdlPlatform {
public:
    // Null with a one-line message when there is no display (and offscreen was not asked
    // for), or no window, GL context or renderer can be made. Asks for a 3.3 core context and
    // falls back to GLES 3.0.
    static std::unique_ptr<SdlPlatform> Create(const WindowOptions& options, std::string& error);
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    IRenderer& Renderer();
    IInputBackend& Input();
    // The concrete back ends, for the debug overlay (GlRenderer::SetOverlay,
    // SdlInput::SetEventHook).
    GlRenderer& Gl() { return *_renderer; }
    SdlInput& Sdl() { return *_input; }

    void SetTitle(const std::string& title);
    // Fullscreen at the desktop's own resolution (no mode switch), or back to the window's
    // size and position from before.
    void ToggleFullscreen();
    bool IsFullscreen() const;
    WindowPlacement Placement() const;
    // SDL's name for the video driver in use ("x11", "wayland", "offscreen", ...).
    const std::string& VideoDriver() const { return _videoDriver; }
    bool IsGles() const { return _gles; }
    // For the debug overlay's SDL and GL back ends.
    SDL_Window* Window() const { return _window; }
    void* Context() const { return _context; }  // an SDL_GLContext

private:
    SdlPlatform() = default;
    bool CreateWindowAndContext(const WindowOptions& options, std::string& error);
    void RememberWindowedPlacement();

    SDL_Window* _window = nullptr;      // owned
    void* _context = nullptr;           // owned SDL_GLContext
    std::unique_ptr<GlRenderer> _renderer;
    std::unique_ptr<SdlInput> _input;
    std::string _videoDriver;
    bool _gles = false;
    // The size and position outside fullscreen, kept while fullscreen hides them.
    WindowPlacement _windowed;
};

}  // namespace bc
