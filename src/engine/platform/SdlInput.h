#pragma once
// Pointer input from SDL: mouse button 1 and the first finger make one primary pointer. The
// copies of touches that SDL also sends as mouse events are dropped, so a tap counts once. The
// window's close button, SDL_QUIT and Escape ask the game to leave; F11 and Alt+Enter toggle
// fullscreen. The window is active while it has the focus and is not minimised (and the app is
// in the foreground); going inactive releases a held pointer, and no press starts until the
// window is active again.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/input/IInputBackend.h"

union SDL_Event;
struct SDL_Window;

namespace bc {

class SdlInput final : public IInputBackend {
public:
    // Sees every SDL event before the pointer does. Returning true consumes the event (the
    // debug overlay takes the mouse while it hovers one of its windows) unless the game holds
    // the pointer: then the game gets everything, so a press can never be left without its
    // release.
    using EventHook = std::function<bool(const SDL_Event&)>;
    // Told false when the window goes inactive and true when it is active again.
    using ActivityHandler = std::function<void(bool active)>;

    // `window` (not owned, may be null in tests) gives the sizes for mapping positions.
    explicit SdlInput(SDL_Window* window = nullptr);

    void Poll(int frame, std::vector<PointerEvent>& out) override;
    bool QuitRequested() const override { return _quit; }

    void SetEventHook(EventHook hook) { _hook = std::move(hook); }
    // Called from inside Translate. Poll stops right after the change, so the events behind it
    // in SDL's queue reach the next poll: a press that brings the window back then lands in the
    // first running frame instead of in a paused one.
    void SetActivityHandler(ActivityHandler handler) { _onActivity = std::move(handler); }
    void SetFullscreenToggle(std::function<void()> toggle) { _toggleFullscreen = std::move(toggle); }
    // Told when the window's contents may no longer be what was last presented: uncovered,
    // shown, resized, restored, or back from the background (a phone's surface is made anew).
    void SetPictureLostHandler(std::function<void()> handler) { _onPictureLost = std::move(handler); }
    bool Active() const { return !_focusLost && !_minimised && !_background; }

    // The mapping of one event, without polling SDL (Poll calls it; tests call it directly).
    // Window size in SDL's window coordinates and drawable size in pixels; they differ on
    // high-density screens.
    void SetSizes(Vector2Int windowSize, Vector2Int drawableSize);
    void Translate(const SDL_Event& event, std::vector<PointerEvent>& out);

    bool PointerHeld() const { return _holder != Holder::None; }
    // The last mouse position seen in SDL_MOUSEMOTION or a button event, in window coordinates
    // (top-left origin). The debug overlay needs it: SDL's global mouse state goes stale under
    // a virtual X server.
    Vector2 MouseWindowPosition() const { return _mouseWindowPosition; }

private:
    enum class Holder { None, Mouse, Finger };

    // Window coordinates to screen pixels, origin bottom-left, inside the drawable area.
    Vector2 MouseToScreen(float x, float y) const;
    // Finger coordinates are 0..1 across the window.
    Vector2 FingerToScreen(float x, float y) const;
    Vector2 ClampToScreen(Vector2 topDownPixels) const;
    void Emit(std::vector<PointerEvent>& out, PointerEvent::Kind kind, Vector2 position);
    // Sets one of the reasons for being inactive and reports a change of Active().
    void SetInactiveReason(bool& reason, bool value, std::vector<PointerEvent>& out);
    void TranslateWindowEvent(const SDL_Event& event, std::vector<PointerEvent>& out);
    void PictureLost() const;

    SDL_Window* _window;
    EventHook _hook;
    ActivityHandler _onActivity;
    std::function<void()> _toggleFullscreen;
    std::function<void()> _onPictureLost;
    Vector2Int _windowSize{1, 1};
    Vector2Int _drawableSize{1, 1};
    Holder _holder = Holder::None;
    std::int64_t _touch = 0;   // SDL_TouchID of the finger that holds the pointer
    std::int64_t _finger = 0;  // its SDL_FingerID
    Vector2 _lastPosition{0, 0};
    Vector2 _mouseWindowPosition{0, 0};
    bool _quit = false;
    bool _focusLost = false;
    bool _minimised = false;
    bool _background = false;  // a phone's app switcher
    bool _activityChanged = false;
};

}  // namespace bc
