#pragma once
// The window as the app sees it, without SDL in sight: a renderer and a pointer source.
#include <memory>
#include <string>

#include "engine/input/IInputBackend.h"
#include "engine/render/IRenderer.h"

namespace bc {

struct GameWindowRequest {
    int width = 1280;
    int height = 720;
    bool offscreen = false;  // SDL's offscreen driver: no display needed
    bool vsync = true;       // wait for the display's refresh at each swap, where it can
};

class GameWindow {
public:
    virtual ~GameWindow() = default;
    virtual IRenderer& Renderer() = 0;
    virtual IInputBackend& Input() = 0;
    virtual std::string VideoDriver() const = 0;

    // Null with a one-line message when no window can be shown (no display, no GL).
    static std::unique_ptr<GameWindow> Open(const GameWindowRequest& request, std::string& error);
};

}  // namespace bc
