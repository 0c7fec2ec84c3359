#pragma once
// What the coin and canister templates share: an object on the pickups' layer with its
// controller, the track positioner that Construct aims, a trigger sphere and a low-poly model.
//
// The trigger needs no body: a collider without a Rigidbody above it is a static object of its
// own that follows its transform, and a trigger reports every collider whose shape goes inside
// it, on any layer, except other triggers and colliders of its own body. So the sphere must stay
// clear of the track's ground (heights from content are checked for that), or the ground would
// collect the pickup on the first step.
#include "engine/math/Math.h"
#include "engine/scene/ObjectTemplate.h"

namespace bc {

class PickupController;

class PickupTemplate : public ObjectTemplate {
public:
    // The collect effect, left at the pickup's place; owned by the content.
    const ObjectTemplate* effect = nullptr;
    float triggerRadius = 0.5f;

    GameObject& Build(Scene& scene, Transform* parent) const override;

protected:
    virtual const char* Name() const = 0;
    virtual PickupController& AddController(GameObject& root) const = 0;
    // Pieces under `model`, centred on the pickup's point; the camera looks along -x.
    virtual void BuildModel(Scene& scene, Transform& model) const = 0;
};

}  // namespace bc
