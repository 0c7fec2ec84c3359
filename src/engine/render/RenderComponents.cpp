/*
 * Lights, menu markers and mesh renderers enter their scene's RenderRegistry when enabled and
 * leave it when disabled, which is how CollectFrame finds them.
 */
#include "engine/render/Light.h"
#include "engine/render/MenuFrameRate.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/scene/RegistryList.h"

namespace bc {

void Light::OnEnable() { RegistryList::Add(scene().System<RenderRegistry>().lights, this); }
void Light::OnDisable() { RegistryList::Remove(scene().System<RenderRegistry>().lights, this); }

void MenuFrameRate::OnEnable() { RegistryList::Add(scene().System<RenderRegistry>().menus, this); }
void MenuFrameRate::OnDisable() { RegistryList::Remove(scene().System<RenderRegistry>().menus, this); }

// Goes through the registry's own methods, because it tracks each renderer's place in
// `_registrySlot`.
void MeshRenderer::OnEnable() { scene().System<RenderRegistry>().AddRenderer(*this); }
void MeshRenderer::OnDisable() { scene().System<RenderRegistry>().RemoveRenderer(*this); }

}  // namespace bc
