#pragma once
// Developer driving input: a horizontal axis (-1..1) and a brake key, for debug drivers that
// steer wheels directly. The engine has no keyboard input yet, so nothing feeds these: they
// stay at rest unless a tool or test sets them.
#include <algorithm>
#include <cmath>

namespace bc {

// Kept outside the class so its member initialisers are complete where the static is defined.
struct DebugAxesState {
    float horizontal = 0;
    bool brakeHeld = false;
};

class DebugAxes {
public:
    static float Horizontal() { return s.horizontal; }
    static void SetHorizontal(float value) { s.horizontal = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f; }
    static bool BrakeHeld() { return s.brakeHeld; }
    static void SetBrakeHeld(bool held) { s.brakeHeld = held; }
    static void Reset() { s = {}; }

private:
    static inline DebugAxesState s{};
};

}  // namespace bc
