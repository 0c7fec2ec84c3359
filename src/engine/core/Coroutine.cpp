/*
 * Makes waits comparable with the clocks later: 2 scaled seconds begun at time 10 become deadline
 * 12.
 */
#include "engine/core/Coroutine.h"

#include "engine/core/Time.h"

namespace bc::detail {

void WaitAwaiter::Begin(WaitState& wait)
{
    wait.frame = Time::frameCount();
    if (wait.kind == WaitState::Kind::ScaledTime) wait.until += Time::time();
    if (wait.kind == WaitState::Kind::RealTime) wait.until += Time::unscaledTime();
}

}  // namespace bc::detail
