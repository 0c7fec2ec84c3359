/*
 * Forwards composition and frame callbacks to the one container held by the scene's
 * ContainerSystem.
 */
#include "engine/di/SceneContext.h"

#include "engine/di/IInjectable.h"

namespace bc {

DiContainer& SceneContext::container() const { return scene().System<ContainerSystem>().container; }

void SceneContext::Compose()
{
    DiContainer& c = container();
    for (auto& installer : _installers) c.Install(*installer);
    c.Compose();
    // Injection comes last, so Construct can resolve the bindings of every installer, whatever
    // their order.
    for (IInjectable* component : scene().FindObjectsOfType<IInjectable>(true)) c.Inject(*component);
}

void SceneContext::Start() { container().Initialize(); }
void SceneContext::Update() { container().Tick(); }
void SceneContext::FixedUpdate() { container().FixedTick(); }

}  // namespace bc
