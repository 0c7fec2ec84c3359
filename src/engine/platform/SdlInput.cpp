/*
 * Turns SDL's event queue into Down, Move and Up events for a single pointer, and into quit,
 * fullscreen and activity signals. Poll refreshes the sizes, offers each event to the hook and
 * gives what is left to Translate. `_holder` records whether the mouse or a finger owns the
 * current press: a Down needs it empty and an Up clears it, so presses never overlap. Focus,
 * minimising and backgrounding all pass through SetInactiveReason, which can release the press and
 * end the poll early.
 */
#include "engine/platform/SdlInput.h"

#include <SDL.h>

#include <glm/common.hpp>

#include "engine/core/Application.h"

namespace bc {

SdlInput::SdlInput(SDL_Window* window) : _window(window) {}

void SdlInput::SetSizes(Vector2Int windowSize, Vector2Int drawableSize)
{
    // At least 1 by 1, so MouseToScreen never divides by zero and the upper bound in ClampToScreen
    // never drops below zero.
    _windowSize = glm::max(windowSize, Vector2Int(1, 1));
    _drawableSize = glm::max(drawableSize, Vector2Int(1, 1));
}

void SdlInput::Poll(int /*frame*/, std::vector<PointerEvent>& out)
{
    // Sizes are read before the events so that positions map with the current ones; without a
    // window, those from SetSizes stay in force.
    if (_window) {
        Vector2Int window, drawable;
        SDL_GetWindowSize(_window, &window.x, &window.y);
        SDL_GL_GetDrawableSize(_window, &drawable.x, &drawable.y);
        SetSizes(window, drawable);
    }
    SDL_Event event;
    _activityChanged = false;
    // The flag is tested before SDL_PollEvent, which would otherwise take one more event off the
    // queue and lose it.
    while (!_activityChanged && SDL_PollEvent(&event)) {
        // The hook is called even while the pointer is held; only its answer is ignored then.
        if (_hook && _hook(event) && !PointerHeld()) continue;
        Translate(event, out);
    }
}

void SdlInput::SetInactiveReason(bool& reason, bool value, std::vector<PointerEvent>& out)
{
    // Read before the assignment, because `reason` is one of the flags behind Active(). Reasons
    // overlap: a window that loses the focus and is then minimised reports inactive once, and
    // reports active only when both flags are clear.
    const bool wasActive = Active();
    reason = value;
    if (Active() == wasActive) return;
    // A release that happens while another window has the focus never reaches us: let go now
    // rather than keep driving with nobody touching.
    if (!Active() && PointerHeld()) {
        // The Up goes out before the handler hears of the change, at the last emitted position,
        // since a window event carries none.
        _holder = Holder::None;
        Emit(out, PointerEvent::Kind::Up, _lastPosition);
    }
    _activityChanged = true;
    // Analytics hear a window in the background as the app pausing, as on a phone.
    Application::SetPaused(!Active());
    if (_onActivity) _onActivity(Active());
}

void SdlInput::PictureLost() const
{
    if (_onPictureLost) _onPictureLost();
}

void SdlInput::TranslateWindowEvent(const SDL_Event& event, std::vector<PointerEvent>& out)
{
    switch (event.window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_SIZE_CHANGED: PictureLost(); break;
    case SDL_WINDOWEVENT_CLOSE: _quit = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: SetInactiveReason(_focusLost, true, out); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: SetInactiveReason(_focusLost, false, out); break;
    case SDL_WINDOWEVENT_MINIMIZED: SetInactiveReason(_minimised, true, out); break;
    // Maximising also ends a minimised state. If the flag was already clear, SetInactiveReason
    // reports nothing.
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        PictureLost();
        SetInactiveReason(_minimised, false, out);
        break;
    default: break;
    }
}

Vector2 SdlInput::ClampToScreen(Vector2 p) const
{
    // Pixel rows count up from the bottom; a press on the top row is at height - 1.
    const Vector2 max(static_cast<float>(_drawableSize.x - 1), static_cast<float>(_drawableSize.y - 1));
    // On a drawable 720 pixels high, row 0 from the top becomes 719 and row 719 becomes 0. A
    // finger at y = 1.0 gives 720, which flips to -1 and is clamped to 0.
    const Vector2 flipped(p.x, max.y - p.y);
    return glm::clamp(flipped, Vector2(0, 0), max);
}

Vector2 SdlInput::MouseToScreen(float x, float y) const
{
    // A window 800 wide with a drawable 1600 wide has a scale of 2, so x = 100 lands on pixel 200.
    const Vector2 scale(static_cast<float>(_drawableSize.x) / static_cast<float>(_windowSize.x),
                        static_cast<float>(_drawableSize.y) / static_cast<float>(_windowSize.y));
    return ClampToScreen(Vector2(x, y) * scale);
}

Vector2 SdlInput::FingerToScreen(float x, float y) const
{
    return ClampToScreen(Vector2(x * static_cast<float>(_drawableSize.x), y * static_cast<float>(_drawableSize.y)));
}

void SdlInput::Emit(std::vector<PointerEvent>& out, PointerEvent::Kind kind, Vector2 position)
{
    _lastPosition = position;
    out.push_back({kind, position});
}

void SdlInput::Translate(const SDL_Event& event, std::vector<PointerEvent>& out)
{
    using Kind = PointerEvent::Kind;
    switch (event.type) {
    case SDL_QUIT: _quit = true; break;
    case SDL_KEYDOWN: {
        const SDL_Keycode key = event.key.keysym.sym;
        const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
        if (key == SDLK_ESCAPE) _quit = true;
        // A held key repeats; one press is one toggle.
        else if (!event.key.repeat && (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) &&
                 _toggleFullscreen)
            _toggleFullscreen();
        break;
    }
    case SDL_WINDOWEVENT: TranslateWindowEvent(event, out); break;
    case SDL_APP_WILLENTERBACKGROUND: SetInactiveReason(_background, true, out); break;
    case SDL_APP_DIDENTERFOREGROUND:
        PictureLost();
        SetInactiveReason(_background, false, out);
        break;

    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        // Stored before the holder check, so MouseWindowPosition stays current even while a finger
        // owns the pointer.
        _mouseWindowPosition = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
        if (_holder == Holder::Finger) break;
        Emit(out, Kind::Move, MouseToScreen(_mouseWindowPosition.x, _mouseWindowPosition.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID) break;
        _mouseWindowPosition = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
        if (event.button.button != SDL_BUTTON_LEFT) break;
        const Vector2 p = MouseToScreen(_mouseWindowPosition.x, _mouseWindowPosition.y);
        // A release counts only if the mouse still holds the pointer, so one that arrives after
        // SetInactiveReason has let go does not send a second Up.
        if (event.type == SDL_MOUSEBUTTONDOWN && _holder == Holder::None && Active()) {
            _holder = Holder::Mouse;
            Emit(out, Kind::Down, p);
        } else if (event.type == SDL_MOUSEBUTTONUP && _holder == Holder::Mouse) {
            _holder = Holder::None;
            Emit(out, Kind::Up, p);
        }
        break;
    }

    case SDL_FINGERDOWN:
        // Further fingers are ignored until the pointer is free; the two ids saved below pick out
        // the owner's later motion and release.
        if (_holder != Holder::None || !Active()) break;
        _holder = Holder::Finger;
        _touch = event.tfinger.touchId;
        _finger = event.tfinger.fingerId;
        Emit(out, Kind::Down, FingerToScreen(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const bool primary =
            _holder == Holder::Finger && event.tfinger.touchId == _touch && event.tfinger.fingerId == _finger;
        if (!primary) break;
        const Vector2 p = FingerToScreen(event.tfinger.x, event.tfinger.y);
        if (event.type == SDL_FINGERUP) {
            _holder = Holder::None;
            Emit(out, Kind::Up, p);
        } else {
            Emit(out, Kind::Move, p);
        }
        break;
    }
    default: break;
    }
}

}  // namespace bc
