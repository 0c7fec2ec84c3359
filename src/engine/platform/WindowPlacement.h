#pragma once
// Where a desktop window stands: what the game remembers between launches so that the window
// comes back where the player left it.
#include <optional>

#include "engine/math/Math.h"

namespace bc {

struct WindowPlacement {
    // The window's size outside fullscreen, in the desktop's window units (not pixels on a
    // dense screen), so leaving fullscreen returns to it.
    Vector2Int size{1280, 720};
    // The top-left corner on the desktop outside fullscreen; empty: centred.
    std::optional<Vector2Int> position;
    bool fullscreen = false;
};

}  // namespace bc
