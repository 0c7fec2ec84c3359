/*
 * Keeps a window's size, position and fullscreen flag between runs in a small JSON file.
 * StoredWindow is the flat shape on disk, and Load and Save copy between it and WindowPlacement.
 * Load checks ranges before handing values on, and an empty result leaves the caller with its own
 * size and place. Save builds the file under a temporary name, so a failed write leaves the
 * earlier settings untouched.
 */
#include "app/WindowSettings.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/json/Json.h"

namespace bc {
namespace {

// The file's record: {"width":1280,"height":720,"position":{"x":40,"y":30},"fullscreen":false}.
struct StoredWindow {
    int width = 0;
    int height = 0;
    std::optional<Vector2Int> position;
    bool fullscreen = false;
};
BC_JSON_RECORD(StoredWindow, width, height, position, fullscreen)

bool Within(int value, int min, int max) { return value >= min && value <= max; }

}  // namespace

std::optional<WindowPlacement> WindowSettings::Load(const std::string& path)
{
    std::error_code ec;
    // A missing file gives no warning; an error while looking counts as missing too.
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    StoredWindow stored;
    std::string error;
    // A file that did not open skips the parser, so error stays empty and the warning says "cannot
    // be read".
    if (!file || !Json::Read(text.str(), stored, &error)) {
        Log::Warn("{}: ignored, the window opens at its default place ({})", path,
                  error.empty() ? "cannot be read" : error);
        return std::nullopt;
    }
    if (!Within(stored.width, MinSide, MaxSide) || !Within(stored.height, MinSide, MaxSide)) {
        Log::Warn("{}: ignored, size {}x{} is not between {} and {}", path, stored.width, stored.height, MinSide, MaxSide);
        return std::nullopt;
    }
    if (stored.position && (!Within(stored.position->x, -MaxCoordinate, MaxCoordinate) ||
                            !Within(stored.position->y, -MaxCoordinate, MaxCoordinate))) {
        Log::Warn("{}: position ({}, {}) is off any desktop; the window opens centred", path, stored.position->x,
                  stored.position->y);
        // Only the position is dropped; the size and fullscreen flag still apply.
        stored.position.reset();
    }
    WindowPlacement placement;
    placement.size = {stored.width, stored.height};
    placement.position = stored.position;
    placement.fullscreen = stored.fullscreen;
    return placement;
}

bool WindowSettings::Save(const std::string& path, const WindowPlacement& placement)
{
    StoredWindow stored;
    stored.width = placement.size.x;
    stored.height = placement.size.y;
    stored.position = placement.position;
    stored.fullscreen = placement.fullscreen;
    // In the same folder, so the rename stays on one filesystem and replaces the old file in one
    // step.
    const std::string temporary = path + ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << Json::Write(stored) << '\n';
        // Closing flushes the buffer, so a full disk shows in the check below, before the rename.
        file.close();
        if (!file) {
            Log::Warn("{}: the window's place could not be written", path);
            std::remove(temporary.c_str());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        Log::Warn("{}: the window's place could not be written ({})", path, ec.message());
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace bc
