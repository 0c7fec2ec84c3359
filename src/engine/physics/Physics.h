#pragma once
// Queries against the physics world of the active scene, and its global settings.
#include "engine/math/Math.h"

namespace bc {

class Collider;
class Rigidbody;

struct RaycastHit {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 1, 0};
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
};

// A layer mask has bit n set for layer n (GameObject::layer, 0–31).
namespace LayerMask {
inline constexpr int Everything = ~0;
inline constexpr int Layer(int layer) { return 1 << layer; }
}  // namespace LayerMask

class Physics {
public:
    // The nearest hit of the ray within maxDistance on the masked layers; triggers are ignored.
    // A zero direction hits nothing.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                        RaycastHit* hit = nullptr);
    static Vector3 gravity();
    static void SetGravity(const Vector3& gravity);
};

}  // namespace bc
