#pragma once
#include <cstdint>

namespace bc {

// Names the four stats where they are used as keys (garage rows, vehicle totals).
enum class CarPartStatsType : std::int32_t { WEIGHT = 0, DURABILITY = 1, ENERGY = 2, POWER = 3 };

}  // namespace bc
