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

    std::string_view Name;
    T DefaultValue;
};

}  // namespace bc
