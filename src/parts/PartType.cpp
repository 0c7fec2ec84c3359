/*
 * Converts part kinds to and from their names through one table, so both directions agree.
 */
#include "parts/PartType.h"

#include <array>
#include <stdexcept>
#include <string>

namespace bc {

namespace {
// Indexed by the enumeration's value.
constexpr std::array<std::string_view, 5> kNames{"Block", "Cargo", "Wheel", "Cabin", "Energy"};
}  // namespace

std::optional<PartType> ParsePartType(std::string_view name)
{
    // The match is exact: "Wheel" gives the kind with value 2, "wheel" gives nothing.
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<PartType>(i);
    return std::nullopt;
}

PartType RequireValid(PartType type)
{
    // Signed, so that a negative value is caught too: -1 and 5 throw, 4 passes.
    const auto value = static_cast<std::int32_t>(type);
    if (value < 0 || value >= static_cast<std::int32_t>(kNames.size()))
        throw std::out_of_range("PartType " + std::to_string(value) + " names no kind of part");
    return type;
}

std::string_view ToString(PartType type)
{
    // Checked before indexing, so a bad value throws instead of reading outside the table.
    return kNames[static_cast<std::size_t>(RequireValid(type))];
}

}  // namespace bc
