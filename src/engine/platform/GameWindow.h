#pragma once
// The window as the app sees it, without SDL in sight: a renderer, a pointer source, its
// activity and its placement on the desktop.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/input/IInputBackend.h"
#include "engine/platform/WindowPlacement.h"
#include "engine/render/IRenderer.h"

namespace bc {

class DebugConsole;

struct GameWindowRequest {
    int width = 1280;
    int height = 720;
    bool offscreen = false;  // SDL's offscreen driver: no display needed
    std::optional<Vector2Int> position;  // empty: centred
    bool fullscreen = false;
    bool vsync = true;       // wait for the display's refresh at each swap, where it can
};

class GameWindow {
public:
    virtual ~GameWindow() = default;
    virtual IRenderer& Renderer() = 0;
    virtual IInputBackend& Input() = 0;
    virtual std::string VideoDriver() const = 0;
    // The graphics device the renderer draws with, as its driver names it.
    virtual std::string GraphicsDeviceName() const = 0;
    // Told false when the window goes to the background (the focus went elsewhere, it was
    // minimised) and true when it is back. Called from inside Input().Poll, after a press in
    // progress has been released.
    virtual void SetActivityHandler(std::function<void(bool active)> handler) = 0;
    virtual WindowPlacement Placement() const = 0;
    // Shows `console` over the game while it is open (F1 or backquote, when it is enabled).
    // The console must outlive the window.
    virtual void AttachDebugConsole(DebugConsole& console) = 0;

    // Null with a one-line message when no window can be shown (no display, no GL).
    static std::unique_ptr<GameWindow> Open(const GameWindowRequest& request, std::string& error);
};

}  // namespace bc
