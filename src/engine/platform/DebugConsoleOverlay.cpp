/*
 * Connects ImGui to the window through two callbacks: an event hook and an overlay draw function.
 * The hook looks for the toggle key first and passes other events to ImGui only while the console
 * is open and the back ends have started. The draw callback starts them when it first finds the
 * console open, so ImGui sees no event before that frame. `_started` joins the two paths and tells
 * the destructor whether there is ImGui state to tear down.
 */
#include "engine/platform/DebugConsoleOverlay.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "engine/core/Log.h"
#include "engine/debug/DebugConsole.h"
#include "engine/debug/DebugConsoleWindow.h"
#include "engine/platform/SdlInput.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/gl/GlRenderer.h"

namespace bc {
namespace {

bool IsToggleKey(const SDL_Event& event)
{
    // Key repeats are ignored, or holding the key would open and close the console over and over.
    if (event.type != SDL_KEYDOWN || event.key.repeat) return false;
    return event.key.keysym.scancode == SDL_SCANCODE_F1 || event.key.keysym.scancode == SDL_SCANCODE_GRAVE;
}

bool IsMouseEvent(const SDL_Event& event)
{
    return event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
           event.type == SDL_MOUSEWHEEL;
}

bool IsKeyboardEvent(const SDL_Event& event)
{
    return event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT;
}

}  // namespace

DebugConsoleOverlay::DebugConsoleOverlay(SdlPlatform& platform, DebugConsole& console)
    : _platform(platform), _console(console), _window(std::make_unique<DebugConsoleWindow>())
{
    _platform.Sdl().SetEventHook([this](const SDL_Event& event) {
        if (IsToggleKey(event) && _console.enabled()) {
            _console.Toggle();
            // The console is not part of the frame: a still picture must be drawn again to show it.
            _platform.Gl().ForgetPresented();
            return true;
        }
        // Until the first Draw there is no ImGui context to receive an event, so the game gets it.
        if (!_console.open() || !_started) return false;
        ImGui_ImplSDL2_ProcessEvent(&event);
        const ImGuiIO& io = ImGui::GetIO();
        // ImGui has already seen the event here; the result only decides whether the game may see
        // it too.
        if (IsMouseEvent(event)) return io.WantCaptureMouse;
        if (IsKeyboardEvent(event)) return io.WantCaptureKeyboard;
        return false;
    });
    _platform.Gl().SetOverlay([this] { return Draw(); });
}

DebugConsoleOverlay::~DebugConsoleOverlay()
{
    // Both callbacks capture `this`, so they are removed before the ImGui state they use goes
    // away.
    _platform.Gl().SetOverlay({});
    _platform.Sdl().SetEventHook({});
    if (_started) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
}

bool DebugConsoleOverlay::Start()
{
    // A failed start is remembered, so later frames neither try again nor repeat the error in the
    // log.
    if (_started || _failed) return _started;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini beside wherever the game was started
    const char* glsl = _platform.IsGles() ? "#version 300 es" : "#version 330 core";
    if (!ImGui_ImplSDL2_InitForOpenGL(_platform.Window(), _platform.Context()) || !ImGui_ImplOpenGL3_Init(glsl)) {
        Log::Error("the debug console cannot draw on this GL context");
        ImGui::DestroyContext();
        _failed = true;
        return false;
    }
    _started = true;
    return true;
}

bool DebugConsoleOverlay::Draw()
{
    if (!_console.open() || !Start()) return false;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // SDL's global mouse state goes stale under a virtual X server: take the last position the
    // window reported.
    const Vector2 mouse = _platform.Sdl().MouseWindowPosition();
    // Set after the SDL back end's NewFrame, which may supply a position of its own, and before
    // ImGui::NewFrame, which works out hovering from it.
    ImGui::GetIO().MousePos = ImVec2(mouse.x, mouse.y);
    ImGui::NewFrame();
    _window->Draw(_console);
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    return true;
}

}  // namespace bc
