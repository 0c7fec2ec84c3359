#include "engine/render/FrameCollector.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRegistry.h"

namespace bc {

bool CollectFrame(SceneManager& scenes, FrameDrawData& out)
{
    out.items.clear();
    out.uiItems.clear();
    // UI is collected even without a camera: a menu over an empty scene still shows.
    for (const UIPlacement& placed : UIRegistry::DrawOrder(scenes)) {
        const auto* image = dynamic_cast<const Image*>(placed.element);
        if (!image) continue;
        const Rect& r = placed.rect;
        const Color c = image->drawColor();
        if (c.a <= 0 || image->fillAmount() <= 0 || r.size.x <= 0 || r.size.y <= 0) continue;
        out.uiItems.push_back({r.min, r.size, c, image->fillAmount()});
    }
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
