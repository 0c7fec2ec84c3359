/*
 * Assembles a pickup: the root gets the subclass's controller, a positioner and a trigger sphere,
 * and the subclass's model goes on a child below it.
 */
#include "scenes/levels/PickupTemplate.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/splines/SplinePositioner.h"
#include "run/pickups/PickupController.h"

namespace bc {

GameObject& PickupTemplate::Build(Scene& scene, Transform* parent) const
{
    GameObject& root = scene.CreateGameObject(Name(), parent);
    PickupController& controller = AddController(root);
    SplinePositioner& positioner = root.AddComponent<SplinePositioner>();
    SphereCollider& trigger = root.AddComponent<SphereCollider>();
    trigger.radius = triggerRadius;
    trigger.isTrigger = true;
    // The controller gets its positioner and effect here, so AddController need not set them.
    controller.SetParts(&positioner, effect);
    GameObject& model = scene.CreateGameObject("Model", &root.transform());
    BuildModel(scene, model.transform());
    return root;
}

}  // namespace bc
