#include "engine/ui/UIRegistry.h"

#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIElement.h"

namespace bc {

namespace {

// A nested canvas draws in its own turn.
bool HasCanvas(const GameObject& object)
{
    for (const auto& c : object.components())
        if (c->IsCanvas()) return true;
    return false;
}

// Mirrors UIElement::screenRect: the elements of an object are laid out in `parent`; its
// children in the rect of its first element, or in `parent` when it has none. A nested canvas
// is skipped here, as it draws in its own turn.
void Place(const GameObject& object, const Rect& parent, float scale, std::vector<UIPlacement>& out)
{
    if (!object.activeInHierarchy()) return;
    const UIElement* first = nullptr;
    Rect firstRect = parent;
    for (const auto& c : object.components()) {
        UIElement* element = c->AsUIElement();
        if (!element) continue;
        const Rect rect = element->rectTransform.Layout(parent, scale);
        if (!first) {
            first = element;
            firstRect = rect;
        }
        if (element->enabled()) out.push_back({element, rect, scale});
    }
    for (Transform* child : object.transform().children()) {
        if (HasCanvas(child->gameObject())) continue;
        Place(child->gameObject(), firstRect, scale, out);
    }
}

}  // namespace

std::vector<UIPlacement> UIRegistry::DrawOrder(SceneManager& scenes)
{
    std::vector<Canvas*> roots;
    scenes.ForEachScene([&](Scene& scene) {
        if (auto* registry = scene.FindSystem<UIRegistry>()) roots.insert(roots.end(), registry->canvases.begin(), registry->canvases.end());
    });
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<UIPlacement> out;
    for (Canvas* root : roots) {
        const Rect screen = root->screenRect();
        const float scale = root->scaleFactor();
        const GameObject& object = root->gameObject();
        if (!object.activeInHierarchy()) continue;
        // Elements on the canvas object and its children all lay out in the whole screen.
        for (const auto& c : object.components())
            if (UIElement* element = c->AsUIElement(); element && element->enabled())
                out.push_back({element, element->rectTransform.Layout(screen, scale), scale});
        for (Transform* child : object.transform().children())
            if (!HasCanvas(child->gameObject())) Place(child->gameObject(), screen, scale, out);
    }
    return out;
}

UIElement* UIRegistry::HitTest(SceneManager& scenes, Vector2 point) { return HitTest(DrawOrder(scenes), point); }

UIElement* UIRegistry::HitTest(const std::vector<UIPlacement>& order, Vector2 point)
{
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (it->element->WantsPointer() && it->rect.Contains(point)) return it->element;
    return nullptr;
}

}  // namespace bc
