#pragma once
// Engine-private: what the physics world keeps for each registered body, collider and wheel.
// Shared by the files of PhysicsWorld::Impl (see PhysicsWorldImpl.h), nothing else.
//
// Sections: shape keys · colliders · wheels · bodies · the nearest body.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/AttachedBodyCache.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshRayIndex.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace bc::physics_detail {

// ---- shape keys ------------------------------------------------------------------------------

enum class ShapeKind { None, Box, Sphere, Mesh, Hull };

// What a collider's shape is made of; a change rebuilds the shape.
struct ShapeKey {
    ShapeKind kind = ShapeKind::None;
    Vector3 dims{0, 0, 0};  // box size or (radius, 0, 0), world scale applied
    Vector3 scale{1, 1, 1};
    const TriangleMesh* mesh = nullptr;
    bool operator==(const ShapeKey&) const = default;
};

// A shape retired while a compound may still point at it; freed once compounds are rebuilt.
struct RetiredShape {
    std::shared_ptr<btTriangleMesh> triangles;  // declared first: outlives the shape (shared, as the tree)
    std::shared_ptr<const btOptimizedBvh> tree;  // a mesh shape's tree, shared, outlives it too
    std::shared_ptr<const MeshRayIndex> rayIndex;  // the tree's ray index, shared, outlives it too
    std::unique_ptr<btCollisionShape> shape;
};

// ---- colliders -------------------------------------------------------------------------------

// One child of a body's compound, as the sync that built it saw it.
struct ChildSig {
    std::uint32_t colliderId;
    btCollisionShape* shape;
    Vector3 pos;  // in the body frame: body origin and rotation, no scale
    Quaternion rot;
    bool operator==(const ChildSig&) const = default;
};

// A collider gathered for its body's compound by the current sync.
struct Gathered {
    ChildSig sig;
    float volume;
    int layerBit;
};

// Which collider class it is, found once: the class of a component never changes.
enum class ColliderKind { Other, Box, Sphere, Mesh };

// What the last sync of a collider read, to tell a collider that stayed as it was (most of
// them, most steps) from one that has to be looked at again.
struct ColliderSeen {
    bool valid = false;
    std::uint64_t chainVersion = 0;  // sum of local versions up to its body, or to the root
    Vector3 bodyScale{1, 1, 1};      // its body's world scale, part of its shape and pose
    Vector3 center{0, 0, 0};
    Vector3 size{0, 0, 0};           // box size, or (radius, 0, 0)
    const TriangleMesh* mesh = nullptr;
    int layer = 0;
    bool isTrigger = false;
    bool operator==(const ColliderSeen&) const = default;
};

struct BodyEntry;

struct ColliderEntry {
    // What the sync reads of every collider at every step, first and together: the look at
    // every collider costs the cache lines it touches more than the instructions it runs.
    // The collider itself, reached without a look-up: set as it registers and by every sync
    // that finds the structure changed, and good while the structure version stays (no
    // collider is destroyed without moving it).
    const Collider* live = nullptr;
    bool resync = true;  // looked at again by the next sync whatever it reads (its body left)
    bool inCompound = false;
    ColliderKind kind = ColliderKind::Other;
    BodyEntry* ownerEntry = nullptr;  // entry of owner; cleared when that body leaves the world
    ColliderSeen seen;
    // Where the chain that `seen` summed starts and stops (its own transform; its body's, or
    // null for the root), kept with it: a component's transform never changes, and a body's
    // entry that leaves the world sets `resync` first.
    const Transform* seenFrom = nullptr;
    const Transform* seenStop = nullptr;
    Gathered gathered{};  // what it gave its body's compound last, when in one
    std::shared_ptr<btTriangleMesh> triangles;  // before shape: a mesh must outlive its shape (shared)
    std::shared_ptr<const btOptimizedBvh> tree;  // before shape: the mesh shape's tree (shared)
    // Before shape, whose user pointer names it: the tree's ray index (shared), or null.
    std::shared_ptr<const MeshRayIndex> rayIndex;
    std::unique_ptr<btCollisionShape> shape;

    std::uint32_t id = 0;
    Ref<Collider> collider;
    int layerBit = 1;
    ShapeKey key;
    float volume = 0;
    // Its own object when it is static or a trigger (triggers never join a compound).
    std::unique_ptr<btRigidBody> object;
    bool objectKinematic = false;
    Vector3 appliedPos{0, 0, 0};
    Quaternion appliedRot{1, 0, 0, 0};
    std::uint32_t owner = 0;  // the body it belongs to now, 0 for none
    Ref<Rigidbody> attached;  // its nearest body as of attachedVersion, see AttachedBody
    std::uint64_t attachedVersion = ~std::uint64_t{0};
    // What the last sync found above it: the body (none, or one out of the world, gives owner
    // 0) and every transform its shape and pose are read from, by handle, so that a change of
    // the hierarchy elsewhere leaves it alone while one on its own chain does not.
    ObjectId syncedBody;
    std::vector<ObjectId> chain;
};

// ---- wheels ----------------------------------------------------------------------------------

struct WheelEntry {
    Ref<WheelCollider> wheel;
    Ref<Rigidbody> attached;
    std::uint64_t attachedVersion = ~std::uint64_t{0};
    // The wheel and the entry of the body it drives, as the last look-up found them: good while
    // the structure version (no wheel or body destroyed, nothing re-parented) and the world's set of
    // bodies stay as they were then.
    WheelCollider* live = nullptr;
    BodyEntry* body = nullptr;
    std::uint64_t lookedUpHierarchy = ~std::uint64_t{0};
    std::uint64_t lookedUpBodies = ~std::uint64_t{0};
};

// ---- bodies ----------------------------------------------------------------------------------

struct BodyEntry {
    std::uint32_t id = 0;
    Ref<Rigidbody> body;
    Rigidbody* live = nullptr;  // the body itself, good as ColliderEntry::live is
    std::unique_ptr<btSphereShape> fallback;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rb;
    std::vector<ChildSig> children;     // what the compound holds, in child order
    std::vector<int> childLayerBits;    // parallel to the compound's children
    std::vector<Gathered> gathered;     // collected by the current sync
    // What was applied last, to notice changes.
    float mass = -1;
    bool comSet = false;
    Vector3 comLocal{0, 0, 0};
    Vector3 comBody{0, 0, 0};  // centre of mass in the body frame
    Vector3 scale{1, 1, 1};
    Vector3 scaleNow{1, 1, 1};  // world scale of the body object, read at the start of a sync
    bool kinematic = false;
    bool planar = true;
    bool canSleep = false;
    bool awake = true;  // as of the last write-back: a body asleep since has nothing to write
    int depth = 0;
    // The pose this world last wrote to the object; anything else was set from outside.
    bool written = false;
    Vector3 writtenPos{0, 0, 0};
    Quaternion writtenRot{1, 0, 0, 0};
    // Before the step, for impact speeds.
    btVector3 v0{0, 0, 0}, w0{0, 0, 0}, com0{0, 0, 0};
    int wheelCount = 0;
};

// Two entry ids, of objects in contact or of a trigger and what is inside it.
using PairKey = std::pair<std::uint32_t, std::uint32_t>;

// ---- the nearest body ------------------------------------------------------------------------

// The nearest body above a collider or wheel. Walking up and asking every object for a body
// is most of what a step costs our side, and the answer only changes with the structure
// (AttachedBodyCache::structureVersion); a
// body destroyed since is looked for again, whatever the version says.
template <class C>
Rigidbody* AttachedBody(const C& component, Ref<Rigidbody>& cached, std::uint64_t& version)
{
    const std::uint64_t now = AttachedBodyCache::structureVersion();
    if (version != now || (!cached.Handle().IsNone() && !cached.Get())) {
        cached = component.attachedRigidbody();
        version = now;
    }
    return cached.Get();
}

}  // namespace bc::physics_detail
