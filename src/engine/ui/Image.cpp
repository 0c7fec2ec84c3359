/*
 * Sets an image's fill fraction, catching NaN, which std::clamp would pass through.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace bc {

void Image::SetFillAmount(float amount) { _fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

}  // namespace bc
