#pragma once
// What a collision-enter callback receives. Contacts name the collider of the receiving side
// (thisCollider, e.g. the part of a compound vehicle that was struck) and the other one.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace bc {

class Collider;
class Rigidbody;

struct ContactPoint {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 1, 0};
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

struct Collision {
    Vector3 relativeVelocity{0, 0, 0};  // of the other body with respect to this one
    std::vector<ContactPoint> contacts;  // may be empty
    Ref<Collider> collider;              // the other side
    Ref<Rigidbody> rigidbody;            // the other body, null for static ground
};

}  // namespace bc
