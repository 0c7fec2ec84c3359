#pragma once
// One persisted key: its literal name in the preference store and what a read answers when the
// store holds nothing under it.
#include <string>
#include <string_view>
#include <type_traits>

namespace bc {

template <class T>
struct PlayerPreference {
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, std::string> ||
                      std::is_same_v<T, bool>,
                  "a preference holds an int, a float, a string or a bool");

    // A string's default is a view of its literal: a constexpr std::string is not a constant
    // expression for every compiler the game builds with (clang 14 on libstdc++ 12).
    using Default = std::conditional_t<std::is_same_v<T, std::string>, std::string_view, T>;

    std::string_view Name;
    Default DefaultValue;
};

}  // namespace bc
