#pragma once
// Shows the debug console over the game window: Dear ImGui on the window's SDL events and GL
// context. F1 or the backquote key opens and closes it while the console is enabled; while it
// is open it takes the mouse over its window and the keyboard. ImGui's back ends start on the
// first opening, so a game whose console is never opened pays nothing for it.
#include <memory>

namespace bc {

class DebugConsole;
class DebugConsoleWindow;
class SdlPlatform;

class DebugConsoleOverlay {
public:
    // Installs itself as the platform's overlay and event hook; both must outlive it.
    DebugConsoleOverlay(SdlPlatform& platform, DebugConsole& console);
    ~DebugConsoleOverlay();
    DebugConsoleOverlay(const DebugConsoleOverlay&) = delete;
    DebugConsoleOverlay& operator=(const DebugConsoleOverlay&) = delete;

private:
    bool Start();
    bool Draw();

    SdlPlatform& _platform;
    DebugConsole& _console;
    std::unique_ptr<DebugConsoleWindow> _window;
    bool _started = false;
    bool _failed = false;
};

}  // namespace bc
