/*
 * Writes per-frame timings as text through a stdio stream that stays null until Open succeeds,
 * which makes Record a no-op without a log.
 */
#include "app/FrameTimeLog.h"

#include <cerrno>
#include <cstring>

namespace bc {

FrameTimeLog::~FrameTimeLog()
{
    if (_file) std::fclose(_file);
}

bool FrameTimeLog::Open(const std::string& path, std::string& error)
{
    if (_file) std::fclose(_file);
    // The e opens the stream close-on-exec, so a program started by exec does not inherit it.
    _file = std::fopen(path.c_str(), "we");
    if (!_file) {
        error = "--frame-times: '" + path + "' cannot be written: " + std::strerror(errno);
        return false;
    }
    std::fputs("# frame ms scene preparing\n", _file);
    return true;
}

void FrameTimeLog::Record(int frame, double milliseconds, int scene, bool preparing)
{
    if (_file) std::fprintf(_file, "%d %.3f %d %d\n", frame, milliseconds, scene, preparing ? 1 : 0);
}

}  // namespace bc
