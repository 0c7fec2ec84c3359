#pragma once
// Numbers as the screens show them.
#include <string>

namespace bc::NumberFormat {

// A fraction as a whole percentage ("P0"): 0.26 → "26%", 1 → "100%". Halves round away from
// zero; NaN shows as "0%", infinities clamp to the int range.
std::string Percent0(double fraction);

}  // namespace bc::NumberFormat
