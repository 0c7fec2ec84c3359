#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace bc {

float EaseValue(Ease ease, float t, float parameter)
{
    // Exact endpoints whatever the curve's rounding: loops and sequences rely on landing on
    // the start and end values.
    if (!(t > 0.0f)) return 0.0f;  // also NaN
    if (t >= 1.0f) return 1.0f;
    constexpr float pi = std::numbers::pi_v<float>;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InOutSine: return 0.5f - 0.5f * std::cos(pi * t);
    case Ease::OutBack: {
        const float s = parameter < 0.0f ? 1.70158f : parameter;
        const float u = t - 1.0f;
        return 1.0f + (s + 1.0f) * u * u * u + s * u * u;
    }
    case Ease::InOutFlash: {
        const float n = parameter < 0.0f ? 1.0f : std::fmax(1.0f, std::round(parameter));
        return 0.5f - 0.5f * std::cos((2.0f * n - 1.0f) * pi * t);
    }
    }
    return t;
}

}  // namespace bc
