#pragma once
// Samples the frame rate from a level's start report to its finish report: one sample (1 / the
// frame's unscaled time, truncated) at once and then one per interval, on a timed sequence of a
// host component. Frames of no length (a paused or stalled clock) give no sample. Starting
// again stops the earlier sampling first, so a stop and a start within one interval never
// leave two loops sampling.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/SequenceHandle.h"

namespace bc {

class Component;

class FPS_MeasureTool {
public:
    FPS_MeasureTool() = default;
    ~FPS_MeasureTool() { _loop.Stop(); }
    FPS_MeasureTool(const FPS_MeasureTool&) = delete;
    FPS_MeasureTool& operator=(const FPS_MeasureTool&) = delete;

    // Clears the samples and starts sampling on `host` (none: the flag is set, nothing sampled).
    void StartMeasuring(Component* host);
    // Average, 1st and 5th percentile of the samples; zeros without samples. Stops sampling.
    std::array<std::int32_t, 3> StopMeasurement();
    // One sample from a frame of `unscaledDeltaTime` seconds; skipped when it is not positive.
    void Sample(float unscaledDeltaTime);

    static std::int32_t Average(const std::vector<std::int32_t>& values);
    // `sorted` ascending and not empty; p in 0..1 (single precision, widened).
    static double Percentile(const std::vector<std::int32_t>& sorted, float p);

    std::vector<std::int32_t> m_readings;
    bool m_isMeasuring = false;
    float m_measurementIntervals = 1.0f;

private:
    Coroutine Loop();
    SequenceHandle _loop;
};

}  // namespace bc
