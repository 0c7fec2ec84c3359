#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"

namespace bc {

void Light::OnEnable() { RenderRegistry::Add(scene().System<RenderRegistry>().lights, this); }
void Light::OnDisable() { RenderRegistry::Remove(scene().System<RenderRegistry>().lights, this); }

void MeshRenderer::OnEnable() { RenderRegistry::Add(scene().System<RenderRegistry>().renderers, this); }
void MeshRenderer::OnDisable() { RenderRegistry::Remove(scene().System<RenderRegistry>().renderers, this); }

}  // namespace bc
