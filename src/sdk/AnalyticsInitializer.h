#pragma once
// Starts the analytics platform and its crash reporter with the user id.
#include "sdk/IInitilizable.h"

namespace bc {

class AnalyticsInitializer final : public IInitilizable {
public:
    Coroutine Initilize(std::string uuid) override;
};

}  // namespace bc
