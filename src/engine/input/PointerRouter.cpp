#include "engine/input/PointerRouter.h"

#include <glm/geometric.hpp>

#include "engine/core/Ref.h"
#include "engine/core/SafeCall.h"
#include "engine/input/IPointerDownHandler.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRegistry.h"

namespace bc {
namespace {

// The button the current press went down on. A handle, since the button may be destroyed
// while the pointer is held.
Ref<Button> pressedButton;

// Calls the pointer-down handlers on the object or, failing that, the nearest parent that has
// some (a part's collider or a widget's icon sits on a child).
void NotifyPointerDown(Transform* from, Vector2 p)
{
    for (Transform* t = from; t; t = t->parent()) {
        auto handlers = t->gameObject().GetComponents<IPointerDownHandler>();
        if (handlers.empty()) continue;
        for (IPointerDownHandler* h : handlers) SafeCall("OnPointerDown", [&] { h->OnPointerDown(p); });
        return;
    }
}

// The button a hit belongs to: on the element's object or above it (an icon on a button).
// A switched-off button takes no part, though its image may still shield the world.
Button* ButtonOf(UIElement* element)
{
    Button* button = element ? element->gameObject().GetComponentInParent<Button>() : nullptr;
    return button && button->enabled() ? button : nullptr;
}

void ReleaseButton(SceneManager& scenes)
{
    Button* button = pressedButton.Get();
    pressedButton.Reset();
    if (!button) return;
    button->SetPressed(false);
    // Sliding off a button before letting go cancels the click.
    if (ButtonOf(UIRegistry::HitTest(scenes, Input::pointerPosition())) == button) button->Click();
}

bool RouteToUi(SceneManager& scenes, Vector2 p)
{
    UIElement* hit = UIRegistry::HitTest(scenes, p);
    if (!hit) return false;
    if (Button* button = ButtonOf(hit)) {
        pressedButton = button;
        button->SetPressed(true);
    }
    NotifyPointerDown(&hit->transform(), p);
    return true;
}

void RouteToWorld(SceneManager& scenes, Vector2 p)
{
    Camera* camera = Camera::main();
    if (!camera) return;
    const Vector3 origin = camera->transform().position();
    const Vector3 through = camera->ScreenToWorldPoint({p.x, p.y, 1.0f});
    const Vector3 direction = glm::normalize(through - origin);

    BoxCollider* nearest = nullptr;
    float nearestDistance = 0;
    scenes.ForEachScene([&](Scene& scene) {
        for (BoxCollider* collider : scene.FindObjectsOfType<BoxCollider>()) {
            const float d = collider->Raycast(origin, direction);
            if (d >= 0 && (!nearest || d < nearestDistance)) {
                nearest = collider;
                nearestDistance = d;
            }
        }
    });
    if (nearest) NotifyPointerDown(&nearest->transform(), p);
}

}  // namespace

void RoutePointerDown(SceneManager& scenes)
{
    const PointerState& s = Input::pointer();
    // Within one frame the flags alone do not say which came first; `held` does: a frame that
    // ends held released an old press before the new one went down.
    const bool upFirst = s.up && s.held;
    if (upFirst) ReleaseButton(scenes);
    if (s.down) {
        // A press whose release we never saw is over.
        if (Button* stale = pressedButton.Get()) stale->SetPressed(false);
        pressedButton.Reset();
        const Vector2 p = Input::pointerPosition();
        const bool taken = RouteToUi(scenes, p);
        Input::SetPointerConsumed(taken);
        if (!taken) RouteToWorld(scenes, p);
    }
    if (s.up && !upFirst) ReleaseButton(scenes);
}

}  // namespace bc
