#pragma once
#include <cstdint>

namespace bc {

class TimeUtils {
public:
    // Whole seconds since 1970-01-01 00:00 UTC, truncated toward zero.
    static std::int64_t GetUnixTime();
    // Tests put a clock of their own here (seconds); null goes back to the system clock.
    using Clock = std::int64_t (*)();
    static void SetClock(Clock clock);
};

}  // namespace bc
