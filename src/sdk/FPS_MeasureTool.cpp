/*
 * A coroutine on the host adds readings to m_readings until StopMeasurement takes them, sorts them
 * and reduces them to three whole numbers. Low readings are slow frames, so the two percentiles
 * describe the worst moments of the session. The loop is ended both by the flag and by stopping
 * its handle.
 */
#include "sdk/FPS_MeasureTool.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "sdk/TarvixLogger.h"

namespace bc {

void FPS_MeasureTool::StartMeasuring(Component* host)
{
    _loop.Stop();
    m_readings.clear();
    m_isMeasuring = true;
    if (host) _loop = host->StartCoroutine(Loop());
}

void FPS_MeasureTool::Sample(float unscaledDeltaTime)
{
    // Written as a negated comparison so that NaN is skipped too.
    if (!(unscaledDeltaTime > 0)) return;
    // Capped before the cast, because converting a double beyond the integer's range is undefined.
    // A frame of 0.016 s gives 62.5, stored as 62.
    const double fps = std::min(1.0 / static_cast<double>(unscaledDeltaTime), static_cast<double>(INT32_MAX));
    m_readings.push_back(static_cast<std::int32_t>(fps));
    // Tested first to spare the formatting when the line would not be written.
    if (TarvixLogger::Writes(TarvixLogLevel::Verbose))
        TarvixLogger::LogMessage(fmt::format("===[Measure tick!_Current FPS:_{0}_Current records:_{1}]===",
                                             m_readings.back(), m_readings.size()),
                                 TarvixLogLevel::Verbose);
}

Coroutine FPS_MeasureTool::Loop()
{
    while (m_isMeasuring) {
        Sample(Time::unscaledDeltaTime());
        const int milliseconds = static_cast<int>(m_measurementIntervals * 1000.0f);
        // The interval is cut to whole milliseconds, and a negative one becomes a wait of 0.
        co_await WaitRealtime{static_cast<float>(std::max(milliseconds, 0)) / 1000.0f};
    }
}

std::array<std::int32_t, 3> FPS_MeasureTool::StopMeasurement()
{
    m_isMeasuring = false;
    _loop.Stop();
    std::vector<std::int32_t> sorted = m_readings;
    m_readings.clear();
    if (sorted.empty()) return {0, 0, 0};
    std::sort(sorted.begin(), sorted.end());
    return {Average(sorted), static_cast<std::int32_t>(Percentile(sorted, 0.01f)),
            static_cast<std::int32_t>(Percentile(sorted, 0.05f))};
}

std::int32_t FPS_MeasureTool::Average(const std::vector<std::int32_t>& values)
{
    if (values.empty()) return 0;
    // 64 bits: a long session of high rates must not overflow the sum.
    const std::int64_t sum = std::accumulate(values.begin(), values.end(), std::int64_t{0});
    return static_cast<std::int32_t>(sum / static_cast<std::int64_t>(values.size()));
}

double FPS_MeasureTool::Percentile(const std::vector<std::int32_t>& sorted, float p)
{
    if (sorted.empty()) return 0;
    const double n = static_cast<double>(sorted.size());
    // The rank counts from 1 and may fall between two readings. For 30, 60, 62 and p = 0.05 it is
    // 0.05 * 2 + 1 = 1.1, so the result lies a tenth of the way from 30 to 60: 33.
    const double rank = static_cast<double>(p) * (n - 1) + 1;
    if (rank <= 1) return sorted.front();
    if (rank >= n) return sorted.back();
    // The returns above leave 1 < rank < n, so k is at most n - 1 and sorted[k] exists.
    const auto k = static_cast<std::size_t>(rank);
    return sorted[k - 1] + (rank - static_cast<double>(k)) * (sorted[k] - sorted[k - 1]);
}

}  // namespace bc
