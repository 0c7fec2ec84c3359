#pragma once
// Base of the colliders. A collider belongs to the nearest Rigidbody among its object and its
// parents (the body's compound shape is made of all of them, and follows parts that are
// re-parented to another body); a collider with no body above it is static. The object's layer
// is the collider's physics layer.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/physics/AttachedBodyCache.h"

namespace bc {

class Rigidbody;

class Collider : public Component {
public:
    Vector3 center{0, 0, 0};  // local offset of the shape
    bool isTrigger = false;

    // The body whose compound holds this collider now, or null (static). Kept until an object
    // is re-parented or a body made or destroyed, as the walk up asks every object for a body.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    AttachedBodyCache _attachedBody;
};

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;
};

// Triangles in the collider's local space, for static ground such as a track. The mesh is
// shared and must not change once a collider uses it.
struct TriangleMesh {
    std::vector<Vector3> vertices;
    std::vector<int> indices;  // three per triangle
};

class MeshCollider final : public Collider {
public:
    std::shared_ptr<const TriangleMesh> mesh;
};

}  // namespace bc
