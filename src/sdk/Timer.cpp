/*
 * Sums played stretches by storing a begin time and adding the difference to now on pause or
 * finish. A begin time of 0 marks a timer not played since its last reset.
 */
#include "sdk/Timer.h"

#include <algorithm>

#include "sdk/TimeUtils.h"

namespace bc {

Timer::Timer(bool startNewTimerInInit, std::string timerName) : m_timerName(std::move(timerName))
{
    if (startNewTimerInInit) ResetTimer();
}

void Timer::ResetTimer()
{
    m_beginTime = 0;
    m_currentDuration = 0;
    m_isCounting = false;
}

void Timer::PlayTimer()
{
    m_beginTime = TimeUtils::GetUnixTime();
    m_isCounting = true;
}

void Timer::AddRunningStretch()
{
    // Without this test an unplayed timer would add all the seconds since 1970.
    if (m_beginTime < 1) return;
    // Begin 100 and now 90 gives -10, held at 0.
    m_currentDuration += std::max<std::int64_t>(0, TimeUtils::GetUnixTime() - m_beginTime);
}

void Timer::PauseTimer()
{
    AddRunningStretch();
    m_isCounting = false;
}

std::int32_t Timer::FinishTimerGetTime()
{
    AddRunningStretch();
    // Read before the reset, which zeroes the sum.
    const std::int32_t duration = CurrentDuration();
    ResetTimer();
    return duration;
}

std::int32_t Timer::CurrentDuration() const
{
    // Clamped first, so the narrowing cast cannot wrap to a negative duration.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(m_currentDuration, 0, INT32_MAX));
}

void Timer::Begin()
{
    ResetTimer();
    m_beginTime = TimeUtils::GetUnixTime();
    m_isCounting = true;
}

}  // namespace bc
