#pragma once
// Fetches and activates the remote configuration; yields the A/B group and test number.
#include <optional>

#include "sdk/IInitilizable.h"
#include "sdk/RemoteConfigInitResult.h"

namespace bc {

class RemoteConfigInitializer final : public IInitilizable {
public:
    Coroutine Initilize(std::string uuid) override;
    const std::optional<RemoteConfigInitResult>& Result() const { return _result; }

private:
    std::optional<RemoteConfigInitResult> _result;
};

}  // namespace bc
