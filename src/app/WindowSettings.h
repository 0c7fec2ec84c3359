#pragma once
// The window's own small settings file in the data folder: where the player left the window
// (size, position, fullscreen) so the next launch opens it there. Kept apart from the
// preference store, which holds the game's progress keys and nothing else.
#include <optional>
#include <string>

#include "engine/platform/WindowPlacement.h"

namespace bc {

class WindowSettings {
public:
    static constexpr const char* FileName = "window.json";

    // The remembered placement; empty when there is none yet. A file that does not read as
    // one (broken, or a size no window can have) is ignored with a log line, and the next
    // Save replaces it.
    static std::optional<WindowPlacement> Load(const std::string& path);
    // False with a log line when the file cannot be written. Written beside its name and
    // renamed into place, so a crash mid-write keeps the old file.
    static bool Save(const std::string& path, const WindowPlacement& placement);

    // The smallest and largest window side kept; anything else is a damaged file.
    static constexpr int MinSide = 64;
    static constexpr int MaxSide = 16384;
    // Farther than any desktop reaches; keeps the position's arithmetic far from overflow.
    static constexpr int MaxCoordinate = 1 << 20;
};

}  // namespace bc
