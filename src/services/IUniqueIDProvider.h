#pragma once
// Sequence numbers for the part objects of one scene.
#include <string>
#include <string_view>

namespace bc {

class IUniqueIDProvider {
public:
    virtual ~IUniqueIDProvider() = default;
    // The next number; every call takes a new one.
    virtual int GetID() = 0;
    // The next number written right after `prefix`, without a separator: "Wheel" and 2 give "Wheel2".
    virtual std::string GetID(std::string_view prefix) = 0;
};

}  // namespace bc
