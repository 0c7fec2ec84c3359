#pragma once
// A table case's description as a gtest parameter name, which may hold only letters, digits
// and underscores: every other character becomes '_'.
#include <cctype>
#include <string>

namespace bc::test {

inline std::string CaseName(std::string description)
{
    for (char& ch : description)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return description;
}

}  // namespace bc::test
