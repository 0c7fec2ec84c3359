#include "engine/input/PointerRouter.h"

#include <glm/geometric.hpp>

#include "engine/core/SafeCall.h"
#include "engine/input/IPointerDownHandler.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"

namespace bc {

void RoutePointerDown(SceneManager& scenes)
{
    if (!Input::GetPointerDown()) return;
    Camera* camera = Camera::main();
    if (!camera) return;
    const Vector2 p = Input::pointerPosition();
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
    if (!nearest) return;
    // The handler may sit on the collider's object or on a parent (a part's collider on a child).
    for (Transform* t = &nearest->transform(); t; t = t->parent()) {
        auto handlers = t->gameObject().GetComponents<IPointerDownHandler>();
        if (handlers.empty()) continue;
        for (IPointerDownHandler* h : handlers) SafeCall("OnPointerDown", [&] { h->OnPointerDown(p); });
        return;
    }
}

}  // namespace bc
