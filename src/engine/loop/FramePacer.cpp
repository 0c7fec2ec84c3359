#include "engine/loop/FramePacer.h"

#include <algorithm>
#include <thread>

namespace bc {
namespace {

FramePacer::Clock::duration Period(int fps)
{
    return std::chrono::duration_cast<FramePacer::Clock::duration>(std::chrono::duration<double>(1.0 / fps));
}

}  // namespace

FramePacer::FramePacer(int maxFps, int restFps)
    : _maxFps(std::max(maxFps, 0)), _restFps(std::clamp(restFps, 1, std::max(_maxFps, 1)))
{
}

FramePacer::Clock::time_point FramePacer::NextFrameStart(Clock::time_point now, bool atRest)
{
    if (_maxFps == 0) return now;
    const Clock::duration period = Period(atRest ? _restFps : _maxFps);
    // The first frame, or one that ran a whole period late: go at once and schedule from here.
    if (!_started || now >= _next + period) {
        _started = true;
        _next = now;
        return now;
    }
    _next += period;
    // A period cut short by a change of rate never waits longer than the new period.
    _next = std::min(_next, now + period);
    return std::max(_next, now);
}

void FramePacer::Wait(bool atRest)
{
    const Clock::time_point start = NextFrameStart(Clock::now(), atRest);
    std::this_thread::sleep_until(start);
}

}  // namespace bc
