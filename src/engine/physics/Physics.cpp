#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"

namespace bc {
namespace {
// One gravity for every world, as the game's physics settings have it.
Vector3 g_gravity{0.0f, -9.81f, 0.0f};
}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      RaycastHit* hit)
{
    Scene* scene = SceneManager::Instance().activeScene();
    PhysicsWorld* world = scene ? scene->FindSystem<PhysicsWorld>() : nullptr;
    return world && world->Raycast(origin, direction, maxDistance, layerMask, hit);
}

Vector3 Physics::gravity() { return g_gravity; }

void Physics::SetGravity(const Vector3& gravity) { g_gravity = gravity; }

}  // namespace bc
