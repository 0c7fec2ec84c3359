/*
 * Registers one SignalBus, created lazily by a factory that asks the container for no other
 * service.
 */
#include "engine/di/SignalBusInstaller.h"

#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"

namespace bc {

void SignalBusInstaller::InstallBindings(DiContainer& container)
{
    container.BindSingle<SignalBus>(Creation::Lazy, [](DiContainer&) { return std::make_unique<SignalBus>(); });
}

}  // namespace bc
