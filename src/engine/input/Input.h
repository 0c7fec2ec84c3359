#pragma once
// The primary pointer as game code reads it: one mouse button or the first finger. The engine
// applies the events of a frame once, at its start, so every reader of a frame agrees.
#include <vector>

#include "engine/input/PointerEvent.h"
#include "engine/math/Math.h"

namespace bc {

struct PointerState {
    bool down = false;  // went down in this frame
    bool held = false;  // is down at the end of this frame's events
    bool up = false;    // came up in this frame
    Vector2 position{0, 0};
};

// Kept outside the class so its member initialisers are complete where the static is defined.
struct InputState {
    PointerState state;
    bool pressed = false;
    bool consumed = false;
};

class Input {
public:
    static bool GetPointerDown() { return s.state.down; }
    static bool GetPointer() { return s.state.held; }
    static bool GetPointerUp() { return s.state.up; }
    static Vector2 pointerPosition() { return s.state.position; }
    static const PointerState& pointer() { return s.state; }
    // True from the frame a press went down on the UI until the frame it comes up. Such a press
    // reached no world pointer-down handler; it is still a press of the pointer like any other.
    static bool pointerConsumed() { return s.consumed; }

    // Engine side. A press and release inside one frame reports down and up, not held.
    static void Apply(const std::vector<PointerEvent>& events);
    static void Reset() { s = {}; }
    // Router side: whether the press that went down this frame was taken by the UI.
    static void SetPointerConsumed(bool consumed) { s.consumed = consumed; }

private:
    static inline InputState s{};
};

}  // namespace bc
