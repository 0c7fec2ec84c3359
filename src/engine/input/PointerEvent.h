#pragma once
#include "engine/math/Math.h"

namespace bc {

// One change of the primary pointer (mouse button 1 or the first finger). Positions are screen
// pixels with the origin at the bottom-left, y up.
struct PointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Move;
    Vector2 position{0, 0};
};

}  // namespace bc
