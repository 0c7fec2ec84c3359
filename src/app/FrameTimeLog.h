#pragma once
// --frame-times FILE: one line per frame with how long the frame took on the wall clock, so a
// hitch (a scene activating, a background load competing with the frame) can be found and
// measured in a real window. The file starts with a header line that names the columns:
//   # frame ms scene preparing
//   912 3.412 0 1
// frame: Time::frameCount after the frame; ms: the frame's input, simulation, drawing and
// presenting (not the pacer's wait); scene: the active scene's build index after it; preparing:
// 1 while a background load's preparer is at work on its worker.
#include <cstdio>
#include <string>

namespace bc {

class FrameTimeLog {
public:
    FrameTimeLog() = default;
    ~FrameTimeLog();
    FrameTimeLog(const FrameTimeLog&) = delete;
    FrameTimeLog& operator=(const FrameTimeLog&) = delete;

    // Replaces `path`; false with the reason when it cannot be written.
    bool Open(const std::string& path, std::string& error);
    bool IsOpen() const { return _file != nullptr; }
    // Buffered: the frame loop never waits for the disk; the rest reaches it as the log closes.
    void Record(int frame, double milliseconds, int scene, bool preparing);

private:
    std::FILE* _file = nullptr;
};

}  // namespace bc
