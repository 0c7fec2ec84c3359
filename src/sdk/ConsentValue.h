#pragma once
#include <string>

namespace bc {

enum class ConsentValue { none = 0, accepted = 1, declined = 2 };

// "none", "accepted" or "declined"; any other stored number (an old or damaged store) as that
// number, never as a name it is not.
std::string ConsentValueName(int value);

}  // namespace bc
