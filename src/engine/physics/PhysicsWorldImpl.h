#pragma once
// Engine-private: the inside of PhysicsWorld, shared by the files that hold its parts. Each
// part lives in the file of its concern:
//   PhysicsWorld.cpp     the world, registration, forces, write-back and the order of the step
//   PhysicsSync.cpp      colliders to shapes and own objects, bodies to compounds, mass, inertia
//   PhysicsRaycast.cpp   ray tests, exact for boxes and spheres, indexed for static meshes
//   MeshRayIndex.cpp     a static mesh's leaves in bins, for short rays
//   WheelSuspension.cpp  the raycast wheels: spring, damper, friction, motor and brake
//   ContactReports.cpp   contacts collected after the step, callbacks run on copies
//
// Sections: state · registration and look-ups · the step · sync · ray tests · wheels · contacts.
#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/physics/PhysicsEntries.h"
#include "engine/physics/PhysicsWorld.h"

namespace bc {

struct PhysicsWorld::Impl {
    using BodyEntry = physics_detail::BodyEntry;
    using ColliderEntry = physics_detail::ColliderEntry;
    using WheelEntry = physics_detail::WheelEntry;
    using RetiredShape = physics_detail::RetiredShape;
    using PairKey = physics_detail::PairKey;

    explicit Impl(Scene& s);
    ~Impl();

    // ---- state -----------------------------------------------------------------------------

    // Bullet's default pools hold 4096 contact manifolds and 4096 pair algorithms, every slot
    // written when they are made (4.3 MB resident). A scene here keeps at most a few dozen
    // pairs in contact; a pool that runs out hands further ones to the heap.
    static constexpr int ManifoldPoolSize = 256;
    static constexpr int AlgorithmPoolSize = 256;
    // The collision configuration (those pools and the pair algorithms' factories) holds no
    // state of a world: made once and shared by every world, rather than made and filled again
    // at every scene load. Each world holds it, so one that outlives the process's statics
    // keeps it too. Everything with a world's state (dispatcher, broadphase, solver) is its own.
    static std::shared_ptr<btDefaultCollisionConfiguration> SharedConfiguration();

    Scene& scene;
    std::shared_ptr<btDefaultCollisionConfiguration> config = SharedConfiguration();
    btCollisionDispatcher dispatcher{config.get()};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, config.get()};
    Vector3 appliedGravity{0, 0, 0};

    std::uint32_t nextId = 1;  // never reused, so a pair of ids names one meeting for good
    std::vector<std::unique_ptr<BodyEntry>> bodies;          // registration order
    std::vector<std::unique_ptr<ColliderEntry>> colliders;   // registration order
    std::vector<WheelEntry> wheels;                          // registration order
    std::unordered_map<ObjectId, BodyEntry*, ObjectIdHash> bodyByComponent;
    std::unordered_map<ObjectId, ColliderEntry*, ObjectIdHash> colliderByComponent;
    std::unordered_map<std::uint32_t, BodyEntry*> bodyById;
    std::unordered_map<std::uint32_t, ColliderEntry*> colliderById;
    std::vector<RetiredShape> graveyard;
    std::uint64_t bodiesVersion = 0;  // moves as a body enters or leaves the world
    bool dirty = false;  // something was added or removed since the last sync
    // The structure version (see AttachedBodyCache) of the last sync: while it and `dirty` say
    // nothing was added, removed or re-parented, each collider's body and chain of transforms
    // stay as they were.
    std::uint64_t syncedHierarchy = ~std::uint64_t{0};
    // Set by a sync that found the same colliders as the last one and looked at none of them
    // again: each body's gathered list is then what its compound was built from.
    bool gatheredAsBuilt = false;
    // Scratch lists of the step, kept to spare the allocations.
    std::vector<std::pair<WheelCollider*, BodyEntry*>> activeWheels;
    std::vector<BodyEntry*> writeOrder;

    std::vector<PairKey> touching;         // object pairs in contact after the last step
    std::vector<PairKey> triggerOverlaps;  // (trigger collider, other collider)
    std::vector<PairKey> spareTouching, spareOverlaps;  // the lists before those, reused

    // ---- registration and look-ups (PhysicsWorld.cpp) ---------------------------------------

    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void RemoveBodyAt(std::size_t index);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void RemoveColliderAt(std::size_t index);

    BodyEntry* FindBody(const Rigidbody& body) const
    {
        auto it = bodyByComponent.find(body.Handle());
        return it == bodyByComponent.end() ? nullptr : it->second;
    }

    Collider* ColliderById(std::uint32_t id) const
    {
        auto it = colliderById.find(id);
        return it == colliderById.end() ? nullptr : it->second->collider.Get();
    }

    BodyEntry* BodyOfObject(const btCollisionObject* object) const
    {
        auto it = bodyById.find(static_cast<std::uint32_t>(object->getUserIndex()));
        return it == bodyById.end() ? nullptr : it->second;
    }

    void CleanPairs(btCollisionObject& object)
    {
        if (object.getBroadphaseHandle())
            broadphase.getOverlappingPairCache()->cleanProxyFromPairs(object.getBroadphaseHandle(), &dispatcher);
    }

    // ---- the step (PhysicsWorld.cpp) --------------------------------------------------------

    void Step(float dt);
    void ApplyForces();  // forces, torques and velocities set through Rigidbody
    void WriteBack();    // poses back to the objects

    // ---- sync (PhysicsSync.cpp) -------------------------------------------------------------

    void Sync();
    bool ColliderUnchanged(ColliderEntry& e, const Collider& c, bool sameSetUp, bool sameHierarchy);
    void SyncCollider(ColliderEntry& e);
    void BuildShape(ColliderEntry& e);
    void DropObject(ColliderEntry& e);
    void FollowWithObject(ColliderEntry& e, const Collider& c, bool kinematic);
    void SyncBody(BodyEntry& e);
    Vector3 MassProperties(const BodyEntry& e, Rigidbody& r, const Vector3& scale, float mass, btVector3& inertia);
    void RebuildCompound(BodyEntry& e, const Vector3& comBody);

    // ---- ray tests (PhysicsRaycast.cpp) -----------------------------------------------------

    struct RayHit {
        const btCollisionObject* object = nullptr;
        std::uint32_t colliderId = 0;
        btVector3 point{0, 0, 0}, normal{0, 1, 0};
        float distance = 0;
    };

    bool Ray(const Vector3& origin, const Vector3& direction, float maxDistance, int mask,
             const btCollisionObject* ignore, RayHit& out);

    // ---- wheels (WheelSuspension.cpp) -------------------------------------------------------

    void RunWheels(float dt);
    void RunWheel(WheelCollider& w, BodyEntry* e, const btVector3& gravity, float dt);
    static void SpinFree(WheelCollider& w, float inertia, float dt);

    // ---- contact reports (ContactReports.cpp) -----------------------------------------------

    struct CollisionReport;
    struct TriggerReport;

    void SnapshotVelocities();  // before the step, for impact speeds
    void Dispatch();            // after the step: collect, then call the handlers on copies
    void CollectReports(std::vector<CollisionReport>& collisions, std::vector<TriggerReport>& triggers);
    Ref<GameObject> ReceiverOf(std::uint32_t id) const;
    std::uint32_t ColliderOfPoint(const btCollisionObject* object, int childIndex) const;
    btVector3 PointVelocity(const btCollisionObject* object, const btVector3& p) const;
    std::uint32_t OwnerOf(std::uint32_t id) const;
};

}  // namespace bc
