#include "engine/platform/GameWindow.h"

#include "engine/platform/SdlPlatform.h"

namespace bc {
namespace {

class SdlGameWindow final : public GameWindow {
public:
    explicit SdlGameWindow(std::unique_ptr<SdlPlatform> platform) : _platform(std::move(platform)) {}
    IRenderer& Renderer() override { return _platform->Renderer(); }
    IInputBackend& Input() override { return _platform->Input(); }
    std::string VideoDriver() const override { return _platform->VideoDriver(); }

private:
    std::unique_ptr<SdlPlatform> _platform;
};

}  // namespace

std::unique_ptr<GameWindow> GameWindow::Open(const GameWindowRequest& request, std::string& error)
{
    WindowOptions options;
    options.width = request.width;
    options.height = request.height;
    options.offscreen = request.offscreen;
    // Offscreen frames are for screenshots and measurements: never wait for a vertical sync.
    options.vsync = request.vsync && !request.offscreen;
    auto platform = SdlPlatform::Create(options, error);
    if (!platform) return nullptr;
    return std::make_unique<SdlGameWindow>(std::move(platform));
}

}  // namespace bc
