#include "engine/core/Time.h"

#include <cmath>

namespace bc {

void Time::SetTimeScale(float scale)
{
    // A negative or non-finite scale would run time backwards or poison every timer.
    s.timeScale = std::isfinite(scale) && scale > 0 ? scale : 0.0f;
}

void Time::SetFixedDeltaTime(float dt)
{
    if (std::isfinite(dt) && dt > 0) s.fixedDeltaTime = dt;
}

void Time::Reset() { s = TimeState{}; }

void Time::BeginFrame(float unscaledDt)
{
    s.unscaledDeltaTime = unscaledDt;
    s.deltaTime = unscaledDt * s.timeScale;
    s.unscaledTime += unscaledDt;
    s.time += s.deltaTime;
    ++s.frameCount;
}

}  // namespace bc
