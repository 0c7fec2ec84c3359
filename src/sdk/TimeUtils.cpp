/*
 * Answers Unix seconds from a replaceable clock function, or from the system clock while none is
 * installed.
 */
#include "sdk/TimeUtils.h"

#include <chrono>

namespace bc {
namespace {

TimeUtils::Clock& TheClock()
{
    static TimeUtils::Clock clock = nullptr;
    return clock;
}

}  // namespace

std::int64_t TimeUtils::GetUnixTime()
{
    if (const Clock clock = TheClock()) return clock();
    // Wall time, so it can jump when the system clock is set.
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void TimeUtils::SetClock(Clock clock) { TheClock() = clock; }

}  // namespace bc
