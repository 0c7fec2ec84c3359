/*
 * Implements the window interface by forwarding its calls to an SDL platform object that it owns.
 * Open copies the request into the platform's options, creates the platform and wraps it, so
 * callers hold only the abstract type. The debug console overlay exists only once one has been
 * attached.
 */
#include "engine/platform/GameWindow.h"

#include "engine/platform/SdlInput.h"
#include "engine/platform/DebugConsoleOverlay.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/gl/GlRenderer.h"

namespace bc {
namespace {

class SdlGameWindow final : public GameWindow {
public:
    // Takes ownership of `platform`, which must not be null: the methods dereference it unchecked,
    // and Open returns early when creation fails.
    explicit SdlGameWindow(std::unique_ptr<SdlPlatform> platform) : _platform(std::move(platform)) {}
    IRenderer& Renderer() override { return _platform->Renderer(); }
    IInputBackend& Input() override { return _platform->Input(); }
    std::string VideoDriver() const override { return _platform->VideoDriver(); }
    std::string GraphicsDeviceName() const override { return _platform->Gl().DeviceName(); }
    void SetActivityHandler(std::function<void(bool)> handler) override
    {
        _platform->Sdl().SetActivityHandler(std::move(handler));
    }
    WindowPlacement Placement() const override { return _platform->Placement(); }
    void AttachDebugConsole(DebugConsole& console) override
    {
        _console = std::make_unique<DebugConsoleOverlay>(*_platform, console);
    }

private:
    std::unique_ptr<SdlPlatform> _platform;
    // Members are destroyed in reverse order, so the overlay can still reach the platform to
    // remove its callbacks.
    std::unique_ptr<DebugConsoleOverlay> _console;  // declared after the platform it draws on
};

}  // namespace

std::unique_ptr<GameWindow> GameWindow::Open(const GameWindowRequest& request, std::string& error)
{
    WindowOptions options;
    options.width = request.width;
    options.height = request.height;
    options.offscreen = request.offscreen;
    options.position = request.position;
    options.fullscreen = request.fullscreen;
    // Offscreen frames are for screenshots and measurements: never wait for a vertical sync.
    options.vsync = request.vsync && !request.offscreen;
    auto platform = SdlPlatform::Create(options, error);
    if (!platform) return nullptr;
    return std::make_unique<SdlGameWindow>(std::move(platform));
}

}  // namespace bc
