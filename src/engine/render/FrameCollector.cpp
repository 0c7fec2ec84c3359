#include "engine/render/FrameCollector.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/scene/SceneManager.h"

namespace bc {

bool CollectFrame(SceneManager& scenes, FrameDrawData& out)
{
    out.items.clear();
    Camera* camera = Camera::main();
    bool lit = false;
    scenes.ForEachScene([&](Scene& scene) {
        auto* registry = scene.FindSystem<RenderRegistry>();
        if (!registry) return;
        for (MeshRenderer* r : registry->renderers) out.items.push_back({r->mesh, r->transform().localToWorldMatrix(), r->color});
        if (!lit && !registry->lights.empty()) {
            Light* light = registry->lights.front();
            out.lightDirection = light->transform().forward();
            out.lightColor = light->color;
            out.lightIntensity = light->intensity;
            lit = true;
        }
    });
    if (!camera) return false;
    out.view = camera->viewMatrix();
    out.projection = camera->projectionMatrix();
    out.clearColor = camera->backgroundColor;
    return true;
}

}  // namespace bc
