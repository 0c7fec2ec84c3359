#pragma once
#include "engine/di/IInstaller.h"

namespace bc {

// Binds the scene's SignalBus as a single instance, resolvable as SignalBus&. Install it before
// anything declares signals.
class SignalBusInstaller final : public IInstaller {
public:
    void InstallBindings(DiContainer& container) override;
};

}  // namespace bc
