#include "engine/platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

#include "engine/core/Log.h"

extern char** environ;

namespace bc::UrlOpener {
namespace {

std::string& Program()
{
    static std::string program = "xdg-open";
    return program;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// The opener must not stay a zombie until the game ends, and the game must not wait for the
// browser: a detached thread reaps exactly this child (a process-wide SIGCHLD setting would
// also break every other wait for a child).
void ReapLater(pid_t pid)
{
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

}  // namespace

bool IsWebAddress(std::string_view url)
{
    std::size_t hostStart = 0;
    if (StartsWithNoCase(url, "https://")) hostStart = 8;
    else if (StartsWithNoCase(url, "http://")) hostStart = 7;
    else return false;
    if (url.size() <= hostStart || url[hostStart] == '/') return false;
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

bool Open(const std::string& url)
{
    if (!IsWebAddress(url)) {
        Log::Warn("not opening '{}': only http:// and https:// addresses are opened", url);
        return false;
    }
    std::string program = Program();
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::Warn("cannot start {} to open {}: {}", program, url, std::strerror(rc));
        return false;
    }
    ReapLater(pid);
    return true;
}

void SetProgram(std::string program) { Program() = program.empty() ? "xdg-open" : std::move(program); }

}  // namespace bc::UrlOpener
