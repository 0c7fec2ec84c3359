#pragma once
// Easing curves of the tweens: each maps the progress t of one loop (0..1) to the blend
// between start (0) and end (1) value. Every curve starts at exactly 0 and ends at exactly 1.
namespace bc {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InOutSine,
    OutBack,     // overshoots the end, then settles; parameter: overshoot (default 1.70158)
    InOutFlash,  // blinks between start and end; parameter: number of flashes (default 1)
};

// The easing a tween gets when nobody sets one.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// t outside 0..1 is clamped. A negative parameter means the curve's default.
//
// InOutFlash with n flashes (n rounded, at least 1) is 0.5 - 0.5 cos((2n - 1) pi t): it eases
// in and out of every turn, reaches the end value n times (at t = (2k + 1) / (2n - 1)) and
// falls back to the start value n - 1 times in between, so it still ends on the end value.
// With one flash it is the same curve as InOutSine.
float EaseValue(Ease ease, float t, float parameter = -1.0f);

}  // namespace bc
