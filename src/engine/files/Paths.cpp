#include "engine/files/Paths.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>
#include <utility>

namespace bc::Paths {

std::string DefaultDataDir()
{
    char* path = SDL_GetPrefPath("", "boltcart");
    if (!path) return {};
    std::string result(path);
    SDL_free(path);
    while (result.size() > 1 && result.back() == '/') result.pop_back();
    return result;
}

bool EnsureDirectory(const std::string& dir, std::string& error)
{
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        error = dir + ": cannot be created (" + (ec ? ec.message() : std::string("not a folder")) + ")";
        return false;
    }
    return true;
}

std::string Join(const std::string& dir, const std::string& name)
{
    if (dir.empty()) return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

namespace {
std::string& PersistentDir()
{
    static std::string dir;
    return dir;
}
}  // namespace

void SetPersistentDataPath(std::string dir) { PersistentDir() = std::move(dir); }
const std::string& PersistentDataPath() { return PersistentDir(); }

}  // namespace bc::Paths
