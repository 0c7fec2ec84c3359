/*
 * Chooses, checks and remembers the folder for saved data. On desktop Linux the choice comes from
 * the environment, with the user database as fallback; elsewhere SDL names it. An empty string
 * means no folder was found, so callers must test for it before creating or joining anything. The
 * chosen path is kept in one process-wide string.
 */
#include "engine/files/Paths.h"

#include <SDL.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace bc::Paths {
namespace {

constexpr const char* AppFolder = "boltcart";

bool IsAbsolute(const char* path) { return path && path[0] == '/'; }

// The account's home folder from the user database, for a process started without HOME.
std::string AccountHome()
{
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A missing account returns 0 with `found` null, so both are tested. The entry's strings point
    // into `buffer`; the returned std::string copies the path before that goes away.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return {};
    return IsAbsolute(found->pw_dir) ? found->pw_dir : std::string();
}

// Stops at one character, so "/" stays the root instead of becoming empty.
std::string WithoutTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

std::string DesktopDataDir(const char* xdgDataHome, const char* home)
{
    if (IsAbsolute(xdgDataHome)) return Join(WithoutTrailingSlashes(xdgDataHome), AppFolder);
    // Only a null `home` asks the user database; an empty one stays empty and fails the next test.
    const std::string homeDir = home ? std::string(home) : AccountHome();
    if (!IsAbsolute(homeDir.c_str())) return {};
    return Join(WithoutTrailingSlashes(homeDir), std::string(".local/share/") + AppFolder);
}

std::string DefaultDataDir()
{
#if defined(__linux__) && !defined(__ANDROID__)
    // SDL's own lookup takes a relative XDG_DATA_HOME as it is and turns an empty HOME into
    // "/.local/share".
    return DesktopDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
#else
    char* path = SDL_GetPrefPath("", AppFolder);
    if (!path) return {};
    std::string result(path);
    // SDL owns the allocation, so the path is copied into `result` before it is freed.
    SDL_free(path);
    return WithoutTrailingSlashes(result);
#endif
}

bool EnsureDirectory(const std::string& dir, std::string& error)
{
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The second test catches a path that exists as something else without an error being set;
    // `ec` then has no message, so a fixed text stands in.
    if (ec || !std::filesystem::is_directory(dir)) {
        error = dir + ": cannot be created (" + (ec ? ec.message() : std::string("not a folder")) + ")";
        return false;
    }
    return true;
}

// Creating a file needs search permission on the folder as well as write permission, hence both
// flags.
bool IsWritableDirectory(const std::string& dir, std::string& error)
{
    // access() also answers for a read-only file system, where even root cannot write.
    if (access(dir.c_str(), W_OK | X_OK) == 0) return true;
    error = dir + ": the folder is read-only (" + std::strerror(errno) + "), so progress could not be saved";
    return false;
}

std::string Join(const std::string& dir, const std::string& name)
{
    // An empty `dir` gives the bare name, which stays relative; adding a separator would make it
    // "/name", at the root.
    if (dir.empty()) return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

namespace {
std::string& PersistentDir()
{
    // Built on first use, so it is ready even when called from another file's static initialiser.
    static std::string dir;
    return dir;
}
}  // namespace

void SetPersistentDataPath(std::string dir) { PersistentDir() = std::move(dir); }
// Returns a reference to the shared string, so a later SetPersistentDataPath changes what holders
// of it see.
const std::string& PersistentDataPath() { return PersistentDir(); }

}  // namespace bc::Paths
