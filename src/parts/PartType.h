#pragma once
// The kind of a part. Every switch over it rejects a value outside 0–4 with
// std::out_of_range (see RequireValid).
#include <cstdint>
#include <optional>
#include <string_view>

namespace bc {

enum class PartType : std::int32_t { Block = 0, Cargo = 1, Wheel = 2, Cabin = 3, Energy = 4 };

// "Block", "Cargo", ... as content writes them; nullopt for anything else.
std::optional<PartType> ParsePartType(std::string_view name);
std::string_view ToString(PartType type);
// Throws std::out_of_range for a value that names no kind.
PartType RequireValid(PartType type);

}  // namespace bc
