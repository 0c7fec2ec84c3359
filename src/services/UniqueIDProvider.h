#pragma once
#include "services/IUniqueIDProvider.h"

namespace bc {

// One per scene container, so every scene numbers its parts from 0 again.
class UniqueIDProvider : public IUniqueIDProvider {
public:
    UniqueIDProvider() = default;
    explicit UniqueIDProvider(int nextID) : _nextID(nextID) {}

    int GetID() override;
    std::string GetID(std::string_view prefix) override;

private:
    int _nextID = 0;  // what the next request receives
};

}  // namespace bc
