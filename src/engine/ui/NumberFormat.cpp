#include "engine/ui/NumberFormat.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace bc::NumberFormat {

std::string Percent0(double fraction)
{
    if (std::isnan(fraction)) return "0%";
    const double scaled = fraction * 100.0;
    // Most fractions come from floats, which cannot hold most halves: 0.285f is 0.28499999...
    // A value within a few float steps of a half is shown as the half the player would read
    // it as, and rounds away from zero like any other half.
    double rounded = std::round(scaled);
    const double below = std::floor(scaled);
    const double toHalf = scaled - (below + 0.5);
    if (std::abs(toHalf) > 0 && std::abs(toHalf) <= 4.0 * FLT_EPSILON * std::abs(scaled))
        rounded = scaled >= 0 ? below + 1.0 : below;
    constexpr double low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
    // Clamped while still a double: converting an out-of-range double to int is undefined.
    const int whole = rounded <= low ? std::numeric_limits<int>::min()
                      : rounded >= high ? std::numeric_limits<int>::max()
                                        : static_cast<int>(rounded);
    return std::to_string(whole) + "%";
}

}  // namespace bc::NumberFormat
