#pragma once
// Keeps a windowed game from drawing faster than anyone can see: frames start at most
// `maxFps` times a second, and at `restFps` while the picture stands still (a menu nobody
// touches), which on a software rasteriser is most of the CPU the game uses. A vertical sync
// that works paces the swap by itself; this is the fallback where it does not (a virtual
// display, a driver that ignores the swap interval) and the cap where the display is faster.
// Deadlines are absolute, so sleeping a little long does not slow the average rate; a frame
// that ran long moves the schedule on instead of bursting to catch up.
#include <chrono>

namespace bc {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // The usual cap, and the rate of a picture at rest.
    static constexpr int DefaultMaxFps = 60;
    static constexpr int DefaultRestFps = 30;

    // `maxFps` 0: no cap at all, also not at rest (measurements that want every frame).
    explicit FramePacer(int maxFps = DefaultMaxFps, int restFps = DefaultRestFps);

    // When the next frame may start, given that the one before it has just ended at `now`;
    // `atRest` when that frame showed what the one before it showed.
    Clock::time_point NextFrameStart(Clock::time_point now, bool atRest);
    // Sleeps until NextFrameStart.
    void Wait(bool atRest);

    int maxFps() const { return _maxFps; }

private:
    int _maxFps;
    int _restFps;
    bool _started = false;
    Clock::time_point _next{};
};

}  // namespace bc
