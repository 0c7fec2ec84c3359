#pragma once
// The rigid-body world of one scene. Bodies, colliders and wheels register themselves while
// they are enabled; every fixed step the world
//   1. syncs: builds each body's compound from the colliders whose nearest body it is, follows
//      re-parented parts, static colliders and kinematic bodies, and applies mass and centre
//      of mass;
//   2. applies the forces, torques and velocities set through Rigidbody;
//   3. runs the raycast wheels;
//   4. steps the simulation exactly once by the fixed step, under Physics::gravity();
//   5. writes the poses back to the objects;
//   6. reports collision-enter and trigger-enter, after the step, never during it.
// The physics library stays behind Impl: nothing outside this folder sees it.
#include <memory>

#include "engine/math/Math.h"
#include "engine/scene/Scene.h"

namespace bc {

class Collider;
class Rigidbody;
class WheelCollider;
struct RaycastHit;

class PhysicsWorld final : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void FixedStep(float dt) override;

    // The nearest non-trigger hit within maxDistance whose layer is in layerMask. Objects added
    // or removed since the last step are taken into account; poses are those of the last step
    // (or of the moment a collider was added).
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                 RaycastHit* hit = nullptr);

    // Registration, called by the components as they are enabled and disabled. Removing
    // something that is not registered does nothing.
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(WheelCollider& wheel);
    void Remove(WheelCollider& wheel);

    // Brings the physics objects up to date with the scene now (also done by every step).
    void SyncTransforms();

    // Counts for tests and overlays.
    int bodyCount() const;
    int colliderCount() const;

    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace bc
