/*
 * Turns a stored consent number into text: 1 gives "accepted", 7 gives "7".
 */
#include "sdk/ConsentValue.h"

namespace bc {

std::string ConsentValueName(int value)
{
    switch (value) {
    case 0: return "none";
    case 1: return "accepted";
    case 2: return "declined";
    default: return std::to_string(value);
    }
}

}  // namespace bc
