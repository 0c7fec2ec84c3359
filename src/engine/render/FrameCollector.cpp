/*
 * Fills a FrameDrawData in two passes: the UI elements in draw order, then the meshes, first light
 * and menu flag of each scene's RenderRegistry. The item lists and the menu flag start afresh on
 * every call, while the light and camera fields are written only when a light or camera is found
 * and otherwise keep what `out` held. The camera is checked last, so a false result still comes
 * with UI and scene items filled in.
 */
#include "engine/render/FrameCollector.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRegistry.h"

namespace bc {

bool CollectFrame(SceneManager& scenes, FrameDrawData& out)
{
    out.items.clear();
    out.uiItems.clear();
    // UI is collected even without a camera: a menu over an empty scene still shows.
    for (const UIPlacement& placed : UIRegistry::DrawOrder(scenes)) {
        const Rect& r = placed.rect;
        if (const Image* image = placed.element->AsImage()) {
            const Color c = image->drawColor();
            // Besides saving invisible quads, this keeps negative sizes away from the radius clamp
            // below, whose upper bound would otherwise fall under its lower one.
            if (c.a <= 0 || image->fillAmount() <= 0 || r.size.x <= 0 || r.size.y <= 0) continue;
            UiDrawItem item{r.min, r.size, c, image->fillAmount()};
            switch (image->shape) {
                case Image::Shape::Rect: break;
                case Image::Shape::RoundedRect:
                    // A radius of 20 at scale 2 gives 40 pixels, but on a 200×60 rect it is cut to
                    // 30, half the shorter side.
                    item.shape = UiShape::RoundedRect;
                    // Held here, not in the shader, so the draw data says what is drawn.
                    item.cornerRadius = std::clamp(image->cornerRadius * placed.scale, 0.0f, std::min(r.size.x, r.size.y) * 0.5f);
                    // NaN passes through the clamp, as comparisons with it are false; it becomes
                    // square corners here.
                    if (!std::isfinite(item.cornerRadius)) item.cornerRadius = 0;
                    break;
                case Image::Shape::Ellipse: item.shape = UiShape::Ellipse; break;
            }
            out.uiItems.push_back(item);
        } else if (const Text* text = placed.element->AsText()) {
            if (text->color.a <= 0 || text->text().empty()) continue;
            for (const GlyphQuad& g : text->Glyphs(r, placed.scale))
                out.uiItems.push_back({g.min, g.size, text->color, 1.0f, UiShape::Glyph, 0.0f, g.uvMin, g.uvMax});
        }
    }
    Camera* camera = Camera::main();
    bool lit = false;
    out.menu = false;
    scenes.ForEachScene([&](Scene& scene) {
        auto* registry = scene.FindSystem<RenderRegistry>();
        if (!registry) return;
        out.menu = out.menu || !registry->menus.empty();
        for (MeshRenderer* r : registry->renderers())
            if (r) out.items.push_back({r->mesh, r->transform().localToWorldMatrix(), r->color, r->hiddenBelow});
        // One light serves the whole frame: the first in the first scene visited that has any.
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
