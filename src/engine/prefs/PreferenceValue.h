#pragma once
// What a preference key holds, and the names of the kinds as the database stores them.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace bc {

using PreferenceValue = std::variant<int, float, std::string>;
// Ordered with a transparent comparator so that lookups by string_view need no copy.
using PreferenceValues = std::map<std::string, PreferenceValue, std::less<>>;

// "int", "float" or "string": the kind column of the preference table.
inline std::string_view PreferenceKindName(const PreferenceValue& value)
{
    static constexpr std::string_view names[] = {"int", "float", "string"};
    return names[value.index()];
}

}  // namespace bc
