#include "services/UniqueIDProvider.h"

#include <fmt/core.h>

namespace bc {

int UniqueIDProvider::GetID()
{
    const int id = _nextID;
    // Wraps at the top instead of overflowing (undefined behaviour for a signed int); no scene
    // comes near two billion parts.
    _nextID = static_cast<int>(static_cast<unsigned>(_nextID) + 1u);
    return id;
}

std::string UniqueIDProvider::GetID(std::string_view prefix) { return fmt::format("{}{}", prefix, GetID()); }

}  // namespace bc
