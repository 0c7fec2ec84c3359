#pragma once
// Whole seconds on the Unix clock (TimeUtils), accumulated over play/pause stretches. Seconds
// are kept in 64 bits, so a clock past 2038 still counts; a clock set back between two reads
// adds nothing instead of a negative stretch.
#include <cstdint>
#include <string>

namespace bc {

class Timer {
public:
    explicit Timer(bool startNewTimerInInit = false, std::string timerName = {});

    void ResetTimer();
    // Begin time = now, counting; the duration is kept.
    void PlayTimer();
    // Adds the stretch since the begin time; not counting (the begin time is kept).
    void PauseTimer();
    // Adds the running stretch, resets, and answers the duration (held within 32 bits).
    std::int32_t FinishTimerGetTime();

    bool IsCounting() const { return m_isCounting; }
    const std::string& Name() const { return m_timerName; }
    std::int64_t BeginTime() const { return m_beginTime; }
    // Seconds accumulated so far, without the running stretch, held within 32 bits.
    std::int32_t CurrentDuration() const;

    // The session timer's begin: reset, begin time = now, counting.
    void Begin();

private:
    void AddRunningStretch();

    bool m_isCounting = false;
    std::string m_timerName;
    std::int64_t m_beginTime = 0;
    std::int64_t m_currentDuration = 0;
};

}  // namespace bc
