#include "engine/physics/PhysicsWorld.h"

// Sections: conversions and shapes · entries · registration · sync (colliders, bodies, mass)
// · forces · wheels · ray tests · write-back · contact reports.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/SafeCall.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace bc {
namespace {

// ---- conversions and shapes -------------------------------------------------------------

btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

int LayerBit(int layer) { return (layer >= 0 && layer < 32) ? static_cast<int>(1u << layer) : 1; }

// Bullet multiplies the frictions of the two sides: this gives the usual 0.6 for a pair.
constexpr float SurfaceFriction = 0.7746f;
// A body without colliders still falls, as a small ball.
constexpr float FallbackRadius = 0.05f;
// Rays longer than this lose the precision a hit point needs.
constexpr float MaxRayLength = 1.0e4f;

enum class ShapeKind { None, Box, Sphere, Mesh, Hull };

// What a collider's shape is made of; a change rebuilds the shape.
struct ShapeKey {
    ShapeKind kind = ShapeKind::None;
    Vector3 dims{0, 0, 0};  // box size or (radius, 0, 0), world scale applied
    Vector3 scale{1, 1, 1};
    const TriangleMesh* mesh = nullptr;
    bool operator==(const ShapeKey&) const = default;
};

Vector3 Abs(const Vector3& v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }

// A shape retired while a compound may still point at it; freed once compounds are rebuilt.
struct RetiredShape {
    std::unique_ptr<btTriangleMesh> triangles;  // declared first: outlives the shape
    std::unique_ptr<btCollisionShape> shape;
};

// ---- entries ------------------------------------------------------------------------------

struct ColliderEntry {
    std::uint32_t id = 0;
    Ref<Collider> collider;
    int layerBit = 1;
    ShapeKey key;
    float volume = 0;
    std::unique_ptr<btTriangleMesh> triangles;  // before shape: a mesh must outlive its shape
    std::unique_ptr<btCollisionShape> shape;
    // Its own object when it is static or a trigger (triggers never join a compound).
    std::unique_ptr<btRigidBody> object;
    bool objectKinematic = false;
    Vector3 appliedPos{0, 0, 0};
    Quaternion appliedRot{1, 0, 0, 0};
    std::uint32_t owner = 0;  // the body it belongs to now, 0 for none
    bool inCompound = false;
    Ref<Rigidbody> attached;  // its nearest body as of attachedVersion, see AttachedBody
    std::uint64_t attachedVersion = ~std::uint64_t{0};
};

struct WheelEntry {
    Ref<WheelCollider> wheel;
    Ref<Rigidbody> attached;
    std::uint64_t attachedVersion = ~std::uint64_t{0};
};

// The nearest body above a collider or wheel. Walking up and asking every object for a body
// is most of what a step costs our side, and the answer only changes with the hierarchy; a
// body destroyed since is looked for again, whatever the version says.
template <class C>
Rigidbody* AttachedBody(const C& component, Ref<Rigidbody>& cached, std::uint64_t& version)
{
    const std::uint64_t now = Transform::hierarchyVersion();
    if (version != now || (!cached.Handle().IsNone() && !cached.Get())) {
        cached = component.attachedRigidbody();
        version = now;
    }
    return cached.Get();
}

struct ChildSig {
    std::uint32_t colliderId;
    btCollisionShape* shape;
    Vector3 pos;  // in the body frame: body origin and rotation, no scale
    Quaternion rot;
    bool operator==(const ChildSig&) const = default;
};

struct Gathered {
    ChildSig sig;
    float volume;
    int layerBit;
};

struct BodyEntry {
    std::uint32_t id = 0;
    Ref<Rigidbody> body;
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
    bool kinematic = false;
    bool planar = true;
    int depth = 0;
    // The pose this world last wrote to the object; anything else was set from outside.
    bool written = false;
    Vector3 writtenPos{0, 0, 0};
    Quaternion writtenRot{1, 0, 0, 0};
    // Before the step, for impact speeds.
    btVector3 v0{0, 0, 0}, w0{0, 0, 0}, com0{0, 0, 0};
    int wheelCount = 0;
};

using PairKey = std::pair<std::uint32_t, std::uint32_t>;

Quaternion Identity() { return Quaternion(1, 0, 0, 0); }

// The collider's pose relative to the body object, composed from the local transforms in
// between so that it stays exact while the body moves.
void PoseInBody(const Transform& from, const Transform& body, const Vector3& center, Vector3& pos, Quaternion& rot)
{
    Vector3 p = center;
    Quaternion q = Identity();
    for (const Transform* t = &from; t && t != &body; t = t->parent()) {
        p = t->localRotation() * (t->localScale() * p) + t->localPosition();
        q = t->localRotation() * q;
    }
    pos = body.lossyScale() * p;
    rot = glm::normalize(q);
}

}  // namespace

// ---- the world ---------------------------------------------------------------------------

struct PhysicsWorld::Impl {
    explicit Impl(Scene& s) : scene(s)
    {
        // Static objects follow their transform only when this world moves them: no need to
        // refresh every sleeping object's bounds each step.
        world.setForceUpdateAllAabbs(false);
        world.setGravity(ToBt(Physics::gravity()));
        appliedGravity = Physics::gravity();
    }
    ~Impl()
    {
        while (!bodies.empty()) RemoveBodyAt(bodies.size() - 1);
        while (!colliders.empty()) RemoveColliderAt(colliders.size() - 1);
        graveyard.clear();
    }

    Scene& scene;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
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
    bool dirty = false;  // something was added or removed since the last sync
    // Scratch lists of the step, kept to spare the allocations.
    std::vector<std::pair<WheelCollider*, BodyEntry*>> activeWheels;
    std::vector<BodyEntry*> writeOrder;

    std::vector<PairKey> touching;         // object pairs in contact after the last step
    std::vector<PairKey> triggerOverlaps;  // (trigger collider, other collider)

    // -- registration --

    void AddBody(Rigidbody& body)
    {
        if (bodyByComponent.count(body.Handle())) return;
        auto entry = std::make_unique<BodyEntry>();
        entry->id = nextId++;
        entry->body = &body;
        bodyByComponent[body.Handle()] = entry.get();
        bodyById[entry->id] = entry.get();
        bodies.push_back(std::move(entry));
        dirty = true;
    }

    void RemoveBody(Rigidbody& body)
    {
        auto it = bodyByComponent.find(body.Handle());
        if (it == bodyByComponent.end()) return;
        for (std::size_t i = 0; i < bodies.size(); ++i)
            if (bodies[i].get() == it->second) {
                RemoveBodyAt(i);
                return;
            }
    }

    void RemoveBodyAt(std::size_t index)
    {
        BodyEntry& e = *bodies[index];
        if (Rigidbody* r = e.body.Get(); r && r->_body == e.rb.get()) {
            // Keep the motion, so a body switched off and on again carries on.
            if (e.rb) {
                r->_pendingVelocity = FromBt(e.rb->getLinearVelocity());
                r->_pendingAngularVelocity = FromBt(e.rb->getAngularVelocity());
                r->_velocityDirty = r->_angularDirty = true;
            }
            r->_body = nullptr;
        }
        if (e.rb) world.removeRigidBody(e.rb.get());
        for (auto& c : colliders)
            if (c->owner == e.id) c->owner = 0;
        bodyByComponent.erase(e.body.Handle());
        bodyById.erase(e.id);
        bodies.erase(bodies.begin() + static_cast<std::ptrdiff_t>(index));
        dirty = true;
    }

    void AddCollider(Collider& collider)
    {
        if (colliderByComponent.count(collider.Handle())) return;
        auto entry = std::make_unique<ColliderEntry>();
        entry->id = nextId++;
        entry->collider = &collider;
        colliderByComponent[collider.Handle()] = entry.get();
        colliderById[entry->id] = entry.get();
        colliders.push_back(std::move(entry));
        dirty = true;
    }

    void RemoveCollider(Collider& collider)
    {
        auto it = colliderByComponent.find(collider.Handle());
        if (it == colliderByComponent.end()) return;
        for (std::size_t i = 0; i < colliders.size(); ++i)
            if (colliders[i].get() == it->second) {
                RemoveColliderAt(i);
                return;
            }
    }

    void RemoveColliderAt(std::size_t index)
    {
        ColliderEntry& e = *colliders[index];
        DropObject(e);
        // A compound may still point at the shape until the next sync rebuilds it.
        graveyard.push_back({std::move(e.triangles), std::move(e.shape)});
        colliderByComponent.erase(e.collider.Handle());
        colliderById.erase(e.id);
        colliders.erase(colliders.begin() + static_cast<std::ptrdiff_t>(index));
        dirty = true;
    }

    BodyEntry* FindBody(const Rigidbody& body) const
    {
        auto it = bodyByComponent.find(body.Handle());
        return it == bodyByComponent.end() ? nullptr : it->second;
    }

    void CleanPairs(btCollisionObject& object)
    {
        if (object.getBroadphaseHandle())
            broadphase.getOverlappingPairCache()->cleanProxyFromPairs(object.getBroadphaseHandle(), &dispatcher);
    }

    // -- collider shapes and own objects --

    static ShapeKey KeyOf(const Collider& c, bool inCompound)
    {
        ShapeKey key;
        key.scale = Abs(c.transform().lossyScale());
        if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
            key.kind = ShapeKind::Box;
            key.dims = Abs(box->size) * key.scale;
        } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
            key.kind = ShapeKind::Sphere;
            key.dims = {std::abs(sphere->radius) * std::max({key.scale.x, key.scale.y, key.scale.z}), 0, 0};
        } else if (auto* mesh = dynamic_cast<const MeshCollider*>(&c)) {
            if (mesh->mesh && mesh->mesh->indices.size() >= 3) {
                // Concave meshes only stand still; on a moving body the hull stands in.
                key.kind = inCompound ? ShapeKind::Hull : ShapeKind::Mesh;
                key.mesh = mesh->mesh.get();
            }
        }
        return key;
    }

    void BuildShape(ColliderEntry& e)
    {
        std::unique_ptr<btTriangleMesh> triangles;
        std::unique_ptr<btCollisionShape> shape;
        float volume = 0;
        const ShapeKey& k = e.key;
        switch (k.kind) {
        case ShapeKind::None: break;
        case ShapeKind::Box: {
            const btVector3 half(std::max(k.dims.x * 0.5f, 1e-3f), std::max(k.dims.y * 0.5f, 1e-3f),
                                 std::max(k.dims.z * 0.5f, 1e-3f));
            auto box = std::make_unique<btBoxShape>(half);
            // Thin parts keep their full size: the margin is taken from inside the box.
            box->setMargin(std::min(0.04f, 0.2f * half[half.minAxis()]));
            volume = 8.0f * half.x() * half.y() * half.z();
            shape = std::move(box);
            break;
        }
        case ShapeKind::Sphere: {
            const float r = std::max(k.dims.x, 1e-3f);
            shape = std::make_unique<btSphereShape>(r);
            volume = 4.18879f * r * r * r;
            break;
        }
        case ShapeKind::Mesh: {
            const TriangleMesh& m = *k.mesh;
            triangles = std::make_unique<btTriangleMesh>();
            const auto vertex = [&](int i) {
                return (i >= 0 && static_cast<std::size_t>(i) < m.vertices.size())
                           ? ToBt(m.vertices[static_cast<std::size_t>(i)] * k.scale)
                           : btVector3(0, 0, 0);
            };
            for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3)
                triangles->addTriangle(vertex(m.indices[i]), vertex(m.indices[i + 1]), vertex(m.indices[i + 2]));
            shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
            break;
        }
        case ShapeKind::Hull: {
            auto hull = std::make_unique<btConvexHullShape>();
            for (const Vector3& v : k.mesh->vertices) hull->addPoint(ToBt(v * k.scale), false);
            hull->recalcLocalAabb();
            btVector3 lo, hi;
            hull->getAabb(btTransform::getIdentity(), lo, hi);
            const btVector3 extent = hi - lo;
            volume = extent.x() * extent.y() * extent.z();
            shape = std::move(hull);
            break;
        }
        }
        if (shape) shape->setUserIndex(static_cast<int>(e.id));
        if (e.object) {
            if (shape) {
                e.object->setCollisionShape(shape.get());
                CleanPairs(*e.object);
                world.updateSingleAabb(e.object.get());
            } else {
                DropObject(e);
            }
        }
        graveyard.push_back({std::move(e.triangles), std::move(e.shape)});
        e.triangles = std::move(triangles);
        e.shape = std::move(shape);
        e.volume = volume;
    }

    void DropObject(ColliderEntry& e)
    {
        if (!e.object) return;
        world.removeRigidBody(e.object.get());
        e.object.reset();
    }

    // Static colliders and triggers are objects of their own that follow their transform.
    void FollowWithObject(ColliderEntry& e, const Collider& c, bool kinematic)
    {
        const Vector3 pos = c.transform().TransformPoint(c.center);
        const Quaternion rot = c.transform().rotation();
        if (e.object && e.objectKinematic != kinematic) DropObject(e);
        if (!e.object) {
            btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, e.shape.get(), btVector3(0, 0, 0));
            info.m_friction = SurfaceFriction;
            info.m_startWorldTransform = ToBt(pos, rot);
            e.object = std::make_unique<btRigidBody>(info);
            int flags = e.object->getCollisionFlags();
            if (kinematic) flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
            if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            e.object->setCollisionFlags(flags);
            e.object->setUserIndex(static_cast<int>(e.id));
            world.addRigidBody(e.object.get(), e.layerBit, -1);
            if (kinematic) e.object->forceActivationState(DISABLE_DEACTIVATION);
            e.objectKinematic = kinematic;
            e.appliedPos = pos;
            e.appliedRot = rot;
        }
        if (e.object->getBroadphaseHandle()) e.object->getBroadphaseHandle()->m_collisionFilterGroup = e.layerBit;
        if (pos != e.appliedPos || rot != e.appliedRot) {
            e.object->setWorldTransform(ToBt(pos, rot));
            // A kinematic object gets its velocity from the move; a static one just jumps.
            if (!kinematic) e.object->setInterpolationWorldTransform(e.object->getWorldTransform());
            world.updateSingleAabb(e.object.get());
            e.appliedPos = pos;
            e.appliedRot = rot;
        }
    }

    // -- sync --

    void Sync()
    {
        for (std::size_t i = bodies.size(); i-- > 0;)
            if (!bodies[i]->body) RemoveBodyAt(i);
        for (std::size_t i = colliders.size(); i-- > 0;)
            if (!colliders[i]->collider) RemoveColliderAt(i);
        std::erase_if(wheels, [](const WheelEntry& w) { return !w.wheel; });
        for (auto& b : bodies) b->gathered.clear();

        for (auto& ep : colliders) {
            ColliderEntry& e = *ep;
            const Collider& c = *e.collider.Get();
            e.layerBit = LayerBit(c.gameObject().layer());
            Rigidbody* ownerBody = AttachedBody(c, e.attached, e.attachedVersion);
            BodyEntry* owner = ownerBody ? FindBody(*ownerBody) : nullptr;
            e.owner = owner ? owner->id : 0;
            // A part of a switched-off body is out of the world until the body is back.
            const bool out = ownerBody && !owner;
            e.inCompound = owner && !c.isTrigger;
            const ShapeKey key = out ? ShapeKey{} : KeyOf(c, e.inCompound);
            if (!(key == e.key) || (!e.shape && key.kind != ShapeKind::None)) {
                e.key = key;
                BuildShape(e);
            }
            if (!e.shape) {
                DropObject(e);
                e.inCompound = false;
                continue;
            }
            if (e.inCompound) {
                DropObject(e);
                Gathered g{};
                g.sig.colliderId = e.id;
                g.sig.shape = e.shape.get();
                PoseInBody(c.transform(), owner->body->transform(), c.center, g.sig.pos, g.sig.rot);
                g.volume = e.volume;
                g.layerBit = e.layerBit;
                owner->gathered.push_back(g);
            } else {
                FollowWithObject(e, c, owner != nullptr);
            }
        }

        for (auto& bp : bodies) SyncBody(*bp);
        graveyard.clear();
        dirty = false;
    }

    void SyncBody(BodyEntry& e)
    {
        Rigidbody& r = *e.body.Get();
        Transform& t = r.transform();
        const Vector3 scale = t.lossyScale();
        e.depth = 0;
        for (const Transform* p = t.parent(); p; p = p->parent()) ++e.depth;

        const bool shapeChanged = !e.compound || !std::equal(e.gathered.begin(), e.gathered.end(), e.children.begin(),
                                                             e.children.end(),
                                                             [](const Gathered& g, const ChildSig& c) { return g.sig == c; });
        const bool massChanged = shapeChanged || r._mass != e.mass || r._centerOfMassSet != e.comSet ||
                                 (r._centerOfMassSet && r._centerOfMass != e.comLocal) || scale != e.scale ||
                                 r._isKinematic != e.kinematic;
        const bool configChanged = !e.rb || r._isKinematic != e.kinematic || r._planar != e.planar;
        const bool teleport = !e.written || t.position() != e.writtenPos || t.rotation() != e.writtenRot;

        // The origin and rotation of the body object, as the simulation has it.
        Vector3 origin = t.position();
        Quaternion rotation = t.rotation();
        if (e.rb && !teleport && !r._isKinematic) {
            const btTransform& com = e.rb->getCenterOfMassTransform();
            rotation = FromBt(com.getRotation());
            origin = FromBt(com.getOrigin()) - rotation * e.comBody;
        }

        Vector3 comBody = e.comBody;
        btVector3 inertia(0, 0, 0);
        const float mass = std::max(r._mass, 1e-4f);
        if (massChanged) comBody = MassProperties(e, r, scale, mass, inertia);

        if (shapeChanged || comBody != e.comBody) RebuildCompound(e, comBody);

        if (!e.rb) {
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, e.compound.get(), inertia);
            info.m_friction = SurfaceFriction;
            info.m_startWorldTransform = ToBt(origin + rotation * comBody, rotation);
            e.rb = std::make_unique<btRigidBody>(info);
            e.rb->setUserIndex(static_cast<int>(e.id));
            world.addRigidBody(e.rb.get(), 1, -1);
            r._body = e.rb.get();
        } else if (e.rb->getCollisionShape() != e.compound.get()) {
            e.rb->setCollisionShape(e.compound.get());
        }
        if (shapeChanged || comBody != e.comBody) CleanPairs(*e.rb);

        if (configChanged) {
            int flags = e.rb->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
            if (r._isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            e.rb->setCollisionFlags(flags);
            const btVector3 all(1, 1, 1);
            e.rb->setLinearFactor(r._planar ? btVector3(0, 1, 1) : all);
            e.rb->setAngularFactor(r._planar ? btVector3(1, 0, 0) : all);
            // Held to one axis of turning, a body has no gyroscopic coupling to model.
            int bodyFlags = e.rb->getFlags();
            if (r._planar) bodyFlags &= ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
            else bodyFlags |= BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
            e.rb->setFlags(bodyFlags);
            // Sleeping bodies ignore forces until woken; a handful of bodies can stay awake.
            e.rb->forceActivationState(DISABLE_DEACTIVATION);
        }
        if (massChanged) {
            if (r._isKinematic) e.rb->setMassProps(0, btVector3(0, 0, 0));
            else e.rb->setMassProps(mass, inertia);
            // setMassProps marks a zero mass static; the flags above say what it is.
            int flags = e.rb->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT;
            if (r._isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            e.rb->setCollisionFlags(flags);
            e.rb->setGravity(world.getGravity());
            e.rb->updateInertiaTensor();
        }

        // Place the centre of mass. A moved centre keeps the velocity of the material point
        // that is now the centre (v + w x d); a teleport keeps the velocity as it was.
        const bool comMoved = comBody != e.comBody;
        if (r._isKinematic) {
            e.rb->setWorldTransform(ToBt(origin + rotation * comBody, rotation));
            if (configChanged) e.rb->setInterpolationWorldTransform(e.rb->getWorldTransform());
        } else if (teleport || comMoved || configChanged) {
            if (comMoved && !teleport) {
                const btVector3 d = ToBt(rotation * (comBody - e.comBody));
                e.rb->setLinearVelocity(e.rb->getLinearVelocity() + e.rb->getAngularVelocity().cross(d));
            }
            e.rb->setCenterOfMassTransform(ToBt(origin + rotation * comBody, rotation));
        }
        world.updateSingleAabb(e.rb.get());

        int group = 0;
        for (int bit : e.childLayerBits) group |= bit;
        if (e.rb->getBroadphaseHandle()) e.rb->getBroadphaseHandle()->m_collisionFilterGroup = group;

        e.comBody = comBody;
        e.mass = r._mass;
        e.comSet = r._centerOfMassSet;
        e.comLocal = r._centerOfMass;
        e.scale = scale;
        e.kinematic = r._isKinematic;
        e.planar = r._planar;
        if (teleport || r._isKinematic) {
            e.written = true;
            e.writtenPos = t.position();
            e.writtenRot = t.rotation();
        }
    }

    // Centre of mass in the body frame and the inertia about it. Children share the mass by
    // volume; the inertia is summed with the parallel-axis rule, since the compound's own
    // estimate is only its bounding box.
    Vector3 MassProperties(const BodyEntry& e, Rigidbody& r, const Vector3& scale, float mass, btVector3& inertia)
    {
        float totalVolume = 0;
        for (const Gathered& g : e.gathered) totalVolume += g.volume;
        const auto share = [&](const Gathered& g) {
            return totalVolume > 0 ? mass * g.volume / totalVolume : mass / static_cast<float>(e.gathered.size());
        };
        Vector3 com(0, 0, 0);
        if (r._centerOfMassSet) {
            com = scale * r._centerOfMass;
        } else if (!e.gathered.empty()) {
            for (const Gathered& g : e.gathered) com += share(g) * g.sig.pos;
            com /= mass;
            r._centerOfMass = Vector3(scale.x != 0 ? com.x / scale.x : 0, scale.y != 0 ? com.y / scale.y : 0,
                                      scale.z != 0 ? com.z / scale.z : 0);
        } else {
            r._centerOfMass = Vector3(0, 0, 0);
        }

        btMatrix3x3 sum;
        sum.setValue(0, 0, 0, 0, 0, 0, 0, 0, 0);
        if (e.gathered.empty()) {
            btVector3 local;
            btSphereShape(FallbackRadius).calculateLocalInertia(mass, local);
            const btVector3 d = ToBt(-com);
            sum = btMatrix3x3(local.x(), 0, 0, 0, local.y(), 0, 0, 0, local.z());
            AddParallelAxis(sum, mass, d);
        }
        for (const Gathered& g : e.gathered) {
            const float m = share(g);
            btVector3 local(0, 0, 0);
            g.sig.shape->calculateLocalInertia(m, local);
            const btMatrix3x3 rot(ToBt(g.sig.rot));
            const btMatrix3x3 diag(local.x(), 0, 0, 0, local.y(), 0, 0, 0, local.z());
            const btMatrix3x3 rotated = rot * diag * rot.transpose();
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) sum[i][j] += rotated[i][j];
            AddParallelAxis(sum, m, ToBt(g.sig.pos - com));
        }
        // The body turns about its own axes: the diagonal is what the solver uses.
        inertia = btVector3(std::max(sum[0][0], 1e-6f), std::max(sum[1][1], 1e-6f), std::max(sum[2][2], 1e-6f));
        return com;
    }

    static void AddParallelAxis(btMatrix3x3& sum, float m, const btVector3& d)
    {
        const float d2 = d.length2();
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) sum[i][j] += m * ((i == j ? d2 : 0.0f) - d[i] * d[j]);
    }

    void RebuildCompound(BodyEntry& e, const Vector3& comBody)
    {
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(e.gathered.size()));
        e.children.clear();
        e.childLayerBits.clear();
        for (const Gathered& g : e.gathered) {
            compound->addChildShape(ToBt(g.sig.pos - comBody, g.sig.rot), g.sig.shape);
            e.children.push_back(g.sig);
            e.childLayerBits.push_back(g.layerBit);
        }
        if (e.gathered.empty()) {
            if (!e.fallback) e.fallback = std::make_unique<btSphereShape>(FallbackRadius);
            e.fallback->setUserIndex(0);
            compound->addChildShape(ToBt(-comBody, Identity()), e.fallback.get());
            const Rigidbody* r = e.body.Get();
            e.childLayerBits.push_back(LayerBit(r ? r->gameObject().layer() : 0));
        }
        compound->recalculateLocalAabb();
        if (e.rb) e.rb->setCollisionShape(compound.get());
        // The old compound goes once the pairs that cached its children are cleaned.
        if (e.compound) {
            if (e.rb) CleanPairs(*e.rb);
            graveyard.push_back({nullptr, std::move(e.compound)});
        }
        e.compound = std::move(compound);
    }

    // -- forces set through the API --

    void ApplyForces()
    {
        for (auto& bp : bodies) {
            BodyEntry& e = *bp;
            Rigidbody* r = e.body.Get();
            if (!r || !e.rb) continue;
            if (r->_isKinematic) {
                r->_force = r->_torque = Vector3(0, 0, 0);
                r->_velocityDirty = r->_angularDirty = false;
                continue;
            }
            if (r->_velocityDirty) e.rb->setLinearVelocity(ToBt(r->_pendingVelocity) * e.rb->getLinearFactor());
            if (r->_angularDirty) e.rb->setAngularVelocity(ToBt(r->_pendingAngularVelocity) * e.rb->getAngularFactor());
            r->_velocityDirty = r->_angularDirty = false;
            if (r->_force != Vector3(0, 0, 0)) e.rb->applyCentralForce(ToBt(r->_force));
            if (r->_torque != Vector3(0, 0, 0)) e.rb->applyTorque(ToBt(r->_torque));
            r->_force = r->_torque = Vector3(0, 0, 0);
        }
    }

    // -- ray tests --

    struct RayHit {
        const btCollisionObject* object = nullptr;
        std::uint32_t colliderId = 0;
        btVector3 point{0, 0, 0}, normal{0, 1, 0};
        float distance = 0;
    };

    // Bullet's ray against a convex shape converges only to a tolerance that grows with the
    // shape (several centimetres on a long ground box). Boxes and spheres, which are nearly
    // everything here, are tested exactly; meshes and hulls go through Bullet.
    struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
        RayCallback(const Impl& impl, const btVector3& from, const btVector3& to, int mask, const btCollisionObject* ignore)
            : ClosestRayResultCallback(from, to), _impl(impl), _ignore(ignore)
        {
            // Both tests of the broadphase filter: the ray sees every group, objects see the ray.
            m_collisionFilterGroup = -1;
            m_collisionFilterMask = mask;
        }

        bool needsCollision(btBroadphaseProxy* proxy) const override
        {
            if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (object == _ignore || (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
            const btCollisionShape* shape = object->getCollisionShape();
            if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
                TestCompound(*object, static_cast<const btCompoundShape&>(*shape));
                return false;
            }
            if (TestExact(*object, *shape, object->getWorldTransform(), static_cast<std::uint32_t>(object->getUserIndex())))
                return false;
            _nextId = static_cast<std::uint32_t>(object->getUserIndex());
            return true;
        }

        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override
        {
            colliderId = _nextId;
            return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
        }

        void TestCompound(btCollisionObject& object, const btCompoundShape& compound) const
        {
            auto b = _impl.bodyById.find(static_cast<std::uint32_t>(object.getUserIndex()));
            if (b == _impl.bodyById.end()) return;
            const BodyEntry& body = *b->second;
            for (int i = 0; i < compound.getNumChildShapes(); ++i) {
                // Each part keeps its own layer inside the compound.
                if (static_cast<std::size_t>(i) >= body.childLayerBits.size() ||
                    !(body.childLayerBits[static_cast<std::size_t>(i)] & m_collisionFilterMask))
                    continue;
                const btCollisionShape& child = *compound.getChildShape(i);
                const btTransform world = object.getWorldTransform() * compound.getChildTransform(i);
                const auto id = static_cast<std::uint32_t>(child.getUserIndex());
                if (TestExact(object, child, world, id)) continue;
                btCollisionWorld::ClosestRayResultCallback single(m_rayFromWorld, m_rayToWorld);
                single.m_closestHitFraction = m_closestHitFraction;
                btTransform from, to;
                from.setIdentity();
                to.setIdentity();
                from.setOrigin(m_rayFromWorld);
                to.setOrigin(m_rayToWorld);
                btCollisionWorld::rayTestSingle(from, to, &object, &child, world, single);
                if (single.hasHit()) Offer(object, single.m_closestHitFraction, single.m_hitNormalWorld, id);
            }
        }

        // True when the shape has an exact test (whether or not the ray hits it).
        bool TestExact(const btCollisionObject& object, const btCollisionShape& shape, const btTransform& world,
                       std::uint32_t id) const
        {
            float t = 0;
            btVector3 normal;
            bool hit = false;
            switch (shape.getShapeType()) {
            case BOX_SHAPE_PROXYTYPE:
                hit = RayBox(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), world, t, normal);
                break;
            case SPHERE_SHAPE_PROXYTYPE:
                hit = RaySphere(static_cast<const btSphereShape&>(shape).getRadius(), world.getOrigin(), t, normal);
                break;
            default: return false;
            }
            if (hit) Offer(object, t, normal, id);
            return true;
        }

        // Entry into an oriented box along the segment; a segment that starts inside misses,
        // as it does for every collider.
        bool RayBox(const btVector3& half, const btTransform& world, float& t, btVector3& normal) const
        {
            const btTransform inverse = world.inverse();
            const btVector3 o = inverse(m_rayFromWorld);
            const btVector3 d = inverse.getBasis() * (m_rayToWorld - m_rayFromWorld);
            float tMin = -std::numeric_limits<float>::max(), tMax = std::numeric_limits<float>::max();
            int axis = -1;
            float sign = 0;
            for (int i = 0; i < 3; ++i) {
                if (std::abs(d[i]) < 1e-12f) {
                    if (o[i] < -half[i] || o[i] > half[i]) return false;
                    continue;
                }
                float t1 = (-half[i] - o[i]) / d[i], t2 = (half[i] - o[i]) / d[i];
                float s = -1;  // moving up the axis, the ray enters through the lower face
                if (t1 > t2) {
                    std::swap(t1, t2);
                    s = 1;
                }
                if (t1 > tMin) {
                    tMin = t1;
                    axis = i;
                    sign = s;
                }
                tMax = std::min(tMax, t2);
                if (tMin > tMax) return false;
            }
            if (axis < 0 || tMin < 0 || tMin > 1) return false;
            btVector3 local(0, 0, 0);
            local[axis] = sign;
            t = tMin;
            normal = world.getBasis() * local;
            return true;
        }

        bool RaySphere(float radius, const btVector3& centre, float& t, btVector3& normal) const
        {
            const btVector3 o = m_rayFromWorld - centre;
            const btVector3 d = m_rayToWorld - m_rayFromWorld;
            const float a = d.length2(), b = 2 * o.dot(d), c = o.length2() - radius * radius;
            if (c < 0 || a <= 0) return false;
            const float disc = b * b - 4 * a * c;
            if (disc < 0) return false;
            t = (-b - std::sqrt(disc)) / (2 * a);
            if (t < 0 || t > 1) return false;
            normal = (o + d * t) / radius;
            return true;
        }

        void Offer(const btCollisionObject& object, float t, const btVector3& normal, std::uint32_t id) const
        {
            if (t >= m_closestHitFraction) return;
            // Bullet asks needsCollision through const; the callback itself is ours, not const.
            auto& self = const_cast<RayCallback&>(*this);
            self.m_closestHitFraction = t;
            self.m_collisionObject = &object;
            self.m_hitNormalWorld = normal;
            self.m_hitPointWorld.setInterpolate3(m_rayFromWorld, m_rayToWorld, t);
            self.colliderId = id;
        }

        const Impl& _impl;
        const btCollisionObject* _ignore;
        mutable std::uint32_t _nextId = 0;
        std::uint32_t colliderId = 0;
    };

    bool Ray(const Vector3& origin, const Vector3& direction, float maxDistance, int mask,
             const btCollisionObject* ignore, RayHit& out)
    {
        const float length = glm::length(direction);
        if (!(length > 1e-6f) || !(maxDistance > 0) || !std::isfinite(length) || !std::isfinite(origin.x) ||
            !std::isfinite(origin.y) || !std::isfinite(origin.z))
            return false;
        const float distance = std::min(maxDistance, MaxRayLength);
        const btVector3 from = ToBt(origin);
        const btVector3 to = ToBt(origin + direction / length * distance);
        RayCallback callback(*this, from, to, mask, ignore);
        world.rayTest(from, to, callback);
        if (!callback.hasHit()) return false;
        out.object = callback.m_collisionObject;
        out.colliderId = callback.colliderId;
        out.point = callback.m_hitPointWorld;
        out.normal = callback.m_hitNormalWorld.fuzzyZero() ? btVector3(0, 1, 0) : callback.m_hitNormalWorld.normalized();
        out.distance = callback.m_closestHitFraction * distance;
        return true;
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

    // -- wheels --

    void RunWheels(float dt)
    {
        for (auto& b : bodies) b->wheelCount = 0;
        std::vector<std::pair<WheelCollider*, BodyEntry*>>& active = activeWheels;
        active.clear();
        for (auto& entry : wheels) {
            WheelCollider* w = entry.wheel.Get();
            if (!w) continue;
            Rigidbody* r = AttachedBody(*w, entry.attached, entry.attachedVersion);
            BodyEntry* e = r ? FindBody(*r) : nullptr;
            if (e && (!e->rb || r->_isKinematic)) e = nullptr;
            if (e) ++e->wheelCount;
            active.emplace_back(w, e);
        }
        const btVector3 g = world.getGravity();
        for (auto [w, e] : active) RunWheel(*w, e, g, dt);
    }

    void RunWheel(WheelCollider& w, BodyEntry* e, const btVector3& gravity, float dt)
    {
        const float radius = std::max(w.radius, 1e-3f);
        const float wheelInertia = std::max(0.5f * w.wheelMass * radius * radius, 1e-3f);
        if (!e) {
            w._grounded = false;
            w._compression = 0;
            SpinFree(w, wheelInertia, dt);
            return;
        }
        btRigidBody& rb = *e->rb;
        const btMatrix3x3& basis = rb.getCenterOfMassTransform().getBasis();
        const btVector3 up = basis.getColumn(1).normalized();
        const btVector3 forward = basis.getColumn(2).normalized();
        const float length = std::max(w.suspensionDistance, 0.0f) + radius;
        const Vector3 origin = w.transform().position();

        RayHit hit;
        if (!Ray(origin, FromBt(-up), length, w.layerMask, &rb, hit)) {
            w._grounded = false;
            w._compression = 0;
            SpinFree(w, wheelInertia, dt);
            return;
        }
        const float compression = std::clamp(length - hit.distance, 0.0f, length);
        const btVector3 n = hit.normal;
        const btVector3 p = hit.point;
        const btVector3 com = rb.getCenterOfMassPosition();
        btVector3 vrel = rb.getVelocityInLocalPoint(p - com);
        btRigidBody* ground = nullptr;
        if (BodyEntry* other = BodyOfObject(hit.object); other && other->rb && !other->kinematic) {
            ground = other->rb.get();
            vrel -= ground->getVelocityInLocalPoint(p - ground->getCenterOfMassPosition());
        }
        // The mass one wheel moves along a direction at the contact, turning included, shared
        // among the body's wheels: the limits below keep a stiff wheel on a light body from
        // overshooting in one step.
        const float share = 1.0f / static_cast<float>(std::max(e->wheelCount, 1));
        const auto massAlong = [&](const btVector3& dir) {
            const float denominator = rb.computeImpulseDenominator(p, dir);
            return denominator > 0 ? share / denominator : 0.0f;
        };
        const float massN = massAlong(n);
        const float closing = -vrel.dot(n);  // > 0 while the wheel is pushed into the ground

        // The damper acts on the speed at the end of the step (implicit), which holds for any
        // damper and step; at rest it adds nothing, so the ride height is weight over spring.
        const float damper = std::max(w.damper, 0.0f);
        const float damping = massN > 0 ? damper / (1 + damper * dt / massN) : 0.0f;
        float suspension = std::max(w.spring, 0.0f) * compression + damping * closing;
        const float overshootLimit = massN * (compression / dt + closing) / dt;
        suspension = std::clamp(suspension, 0.0f, std::max(overshootLimit, 0.0f));

        btVector3 f = forward - n * forward.dot(n);
        btVector3 force = n * suspension;
        float forwardSpeed = 0;
        if (f.length2() > 1e-8f) {
            f.normalize();
            const btVector3 side = n.cross(f).normalized();
            forwardSpeed = vrel.dot(f);
            const float sideSpeed = vrel.dot(side);
            float drive = w.motorTorque / radius;
            // The brake cancels the rolling speed (and the pull of gravity along it), no more.
            const float brakeLimit = std::abs(w.brakeTorque) / radius;
            if (brakeLimit > 0) {
                const float stop = -massAlong(f) * (forwardSpeed / dt + gravity.dot(f));
                drive += std::clamp(stop, -brakeLimit, brakeLimit);
            }
            const float forwardGrip = std::max(w.forwardFriction, 0.0f) * suspension;
            drive = std::clamp(drive, -forwardGrip, forwardGrip);
            const float sideGrip = std::max(w.sidewaysFriction, 0.0f) * suspension;
            const float lateral = std::clamp(-massAlong(side) * (sideSpeed / dt + gravity.dot(side)), -sideGrip, sideGrip);
            force += f * drive + side * lateral;
        }
        rb.applyForce(force, p - com);
        if (ground) ground->applyForce(-force, p - ground->getCenterOfMassPosition());

        w._grounded = true;
        w._compression = compression;
        w._contactPoint = FromBt(p);
        const float omega = forwardSpeed / radius;  // rolls with the ground
        w._rpm = omega * 60.0f / 6.2831853f;
        w._spinDegrees = std::fmod(w._spinDegrees + omega * dt * Math::Rad2Deg, 360.0f);
    }

    static void SpinFree(WheelCollider& w, float inertia, float dt)
    {
        // In the air the motor spins the wheel up and the brake slows it down.
        float omega = w._rpm * 6.2831853f / 60.0f;
        omega += w.motorTorque / inertia * dt;
        const float brake = std::abs(w.brakeTorque) / inertia * dt;
        omega = omega > 0 ? std::max(0.0f, omega - brake) : std::min(0.0f, omega + brake);
        w._rpm = omega * 60.0f / 6.2831853f;
        w._spinDegrees = std::fmod(w._spinDegrees + omega * dt * Math::Rad2Deg, 360.0f);
    }

    // -- write-back --

    void WriteBack()
    {
        std::vector<BodyEntry*>& order = writeOrder;
        order.clear();
        for (auto& b : bodies)
            if (b->rb && b->body && !b->kinematic) order.push_back(b.get());
        // Parents first, so a body under another body is placed last and stays where it is.
        std::stable_sort(order.begin(), order.end(), [](const BodyEntry* a, const BodyEntry* b) { return a->depth < b->depth; });
        for (BodyEntry* e : order) {
            const btTransform& com = e->rb->getCenterOfMassTransform();
            const Quaternion rotation = FromBt(com.getRotation());
            const Vector3 origin = FromBt(com.getOrigin()) - rotation * e->comBody;
            e->body->transform().SetPositionAndRotation(origin, rotation);
        }
        for (BodyEntry* e : order) {
            e->written = true;
            e->writtenPos = e->body->transform().position();
            e->writtenRot = e->body->transform().rotation();
        }
    }

    // -- contact reports --

    struct CollisionReport {
        Ref<GameObject> receiver;
        Collision collision;
    };
    struct TriggerReport {
        Ref<GameObject> receiver;
        Ref<Collider> other;
    };

    Ref<GameObject> ReceiverOf(std::uint32_t id) const
    {
        if (auto b = bodyById.find(id); b != bodyById.end()) {
            Rigidbody* r = b->second->body.Get();
            return r ? Ref<GameObject>(&r->gameObject()) : Ref<GameObject>();
        }
        Collider* c = ColliderById(id);
        return c ? Ref<GameObject>(&c->gameObject()) : Ref<GameObject>();
    }

    // The collider of one side of a contact point: a compound names its child.
    std::uint32_t ColliderOfPoint(const btCollisionObject* object, int childIndex) const
    {
        const auto id = static_cast<std::uint32_t>(object->getUserIndex());
        if (auto b = bodyById.find(id); b != bodyById.end()) {
            const btCompoundShape* compound = b->second->compound.get();
            if (!compound || childIndex < 0 || childIndex >= compound->getNumChildShapes()) return 0;
            return static_cast<std::uint32_t>(compound->getChildShape(childIndex)->getUserIndex());
        }
        return id;
    }

    btVector3 PointVelocity(const btCollisionObject* object, const btVector3& p) const
    {
        if (BodyEntry* e = BodyOfObject(object)) return e->v0 + e->w0.cross(p - e->com0);
        return {0, 0, 0};
    }

    void SnapshotVelocities()
    {
        for (auto& b : bodies) {
            if (!b->rb) continue;
            b->v0 = b->rb->getLinearVelocity();
            b->w0 = b->rb->getAngularVelocity();
            b->com0 = b->rb->getCenterOfMassPosition();
        }
    }

    std::uint32_t OwnerOf(std::uint32_t id) const
    {
        if (bodyById.count(id)) return id;
        auto it = colliderById.find(id);
        return it == colliderById.end() ? 0 : it->second->owner;
    }

    void CollectReports(std::vector<CollisionReport>& collisions, std::vector<TriggerReport>& triggers)
    {
        std::vector<PairKey> nowTouching, nowOverlapping;
        struct NewPair {
            PairKey key;
            std::vector<const btPersistentManifold*> manifolds;
        };
        std::vector<NewPair> fresh;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> freshTriggers;

        const int count = dispatcher.getNumManifolds();
        for (int i = 0; i < count; ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            if (m->getNumContacts() == 0) continue;
            const btCollisionObject* a = m->getBody0();
            const btCollisionObject* b = m->getBody1();
            const bool triggerA = a->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE;
            const bool triggerB = b->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE;
            if (triggerA || triggerB) {
                if (triggerA && triggerB) continue;
                const btCollisionObject* trigger = triggerA ? a : b;
                const auto triggerId = static_cast<std::uint32_t>(trigger->getUserIndex());
                const std::uint32_t triggerOwner = OwnerOf(triggerId);
                for (int k = 0; k < m->getNumContacts(); ++k) {
                    const btManifoldPoint& pt = m->getContactPoint(k);
                    if (pt.getDistance() >= 0) continue;  // bounds that touch are not inside yet
                    const std::uint32_t other = triggerA ? ColliderOfPoint(b, pt.m_index1) : ColliderOfPoint(a, pt.m_index0);
                    if (other == 0 || (triggerOwner != 0 && OwnerOf(other) == triggerOwner)) continue;
                    const PairKey key{triggerId, other};
                    if (std::find(nowOverlapping.begin(), nowOverlapping.end(), key) != nowOverlapping.end()) continue;
                    nowOverlapping.push_back(key);
                    if (!std::binary_search(triggerOverlaps.begin(), triggerOverlaps.end(), key)) freshTriggers.push_back(key);
                }
                continue;
            }
            if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) continue;
            const auto ia = static_cast<std::uint32_t>(a->getUserIndex());
            const auto ib = static_cast<std::uint32_t>(b->getUserIndex());
            const PairKey key{std::min(ia, ib), std::max(ia, ib)};
            if (std::find_if(fresh.begin(), fresh.end(), [&](const NewPair& n) { return n.key == key; }) != fresh.end()) {
                for (auto& n : fresh)
                    if (n.key == key) n.manifolds.push_back(m);
                continue;
            }
            if (std::find(nowTouching.begin(), nowTouching.end(), key) != nowTouching.end()) continue;
            nowTouching.push_back(key);
            if (!std::binary_search(touching.begin(), touching.end(), key)) fresh.push_back({key, {m}});
        }
        std::sort(nowTouching.begin(), nowTouching.end());
        std::sort(nowOverlapping.begin(), nowOverlapping.end());
        touching = std::move(nowTouching);
        triggerOverlaps = std::move(nowOverlapping);

        for (const NewPair& pair : fresh) {
            const btCollisionObject* first = pair.manifolds.front()->getBody0();
            const btCollisionObject* second = pair.manifolds.front()->getBody1();
            for (int side = 0; side < 2; ++side) {
                const btCollisionObject* self = side == 0 ? first : second;
                const btCollisionObject* other = side == 0 ? second : first;
                CollisionReport report;
                report.receiver = ReceiverOf(static_cast<std::uint32_t>(self->getUserIndex()));
                if (!report.receiver) continue;
                for (const btPersistentManifold* m : pair.manifolds) {
                    const bool selfIs0 = m->getBody0() == self;
                    for (int k = 0; k < m->getNumContacts(); ++k) {
                        const btManifoldPoint& pt = m->getContactPoint(k);
                        ContactPoint c;
                        c.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
                        // Bullet's normal points from the second object to the first: here it
                        // points away from the other side, towards this one.
                        c.normal = FromBt(selfIs0 ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB);
                        c.thisCollider = ColliderById(ColliderOfPoint(self, selfIs0 ? pt.m_index0 : pt.m_index1));
                        c.otherCollider = ColliderById(ColliderOfPoint(other, selfIs0 ? pt.m_index1 : pt.m_index0));
                        report.collision.contacts.push_back(c);
                    }
                }
                if (!report.collision.contacts.empty()) {
                    const ContactPoint& c0 = report.collision.contacts.front();
                    const btVector3 p = ToBt(c0.point);
                    report.collision.relativeVelocity = FromBt(PointVelocity(other, p) - PointVelocity(self, p));
                    report.collision.collider = c0.otherCollider;
                }
                if (BodyEntry* ob = BodyOfObject(other)) report.collision.rigidbody = ob->body;
                collisions.push_back(std::move(report));
            }
        }

        for (const auto& [triggerId, otherId] : freshTriggers) {
            Collider* trigger = ColliderById(triggerId);
            Collider* other = ColliderById(otherId);
            if (!trigger || !other) continue;
            AddTriggerReports(*trigger, *other, triggers);
            AddTriggerReports(*other, *trigger, triggers);
        }
    }

    // The collider's object hears of it, and so does its body's object if that is another.
    static void AddTriggerReports(Collider& self, Collider& other, std::vector<TriggerReport>& out)
    {
        out.push_back({Ref<GameObject>(&self.gameObject()), Ref<Collider>(&other)});
        if (Rigidbody* body = self.attachedRigidbody(); body && &body->gameObject() != &self.gameObject())
            out.push_back({Ref<GameObject>(&body->gameObject()), Ref<Collider>(&other)});
    }

    template <class F>
    static void ForEachReceiverComponent(const Ref<GameObject>& receiver, const char* where, F&& f)
    {
        GameObject* object = receiver.Get();
        if (!object || object->destroyRequested() || !object->activeInHierarchy()) return;
        // A handler may add or remove components: call the ones that were there, if alive.
        std::vector<Ref<Component>> components;
        components.reserve(object->components().size());
        for (const auto& c : object->components()) components.emplace_back(c.get());
        for (const Ref<Component>& ref : components)
            if (Component* c = ref.Get()) SafeCall(where, [&] { f(*c); });
    }

    void Dispatch()
    {
        std::vector<CollisionReport> collisions;
        std::vector<TriggerReport> triggers;
        CollectReports(collisions, triggers);
        // From here on handlers run: nothing above may be touched, only the copies.
        for (const CollisionReport& r : collisions)
            ForEachReceiverComponent(r.receiver, "OnCollisionEnter", [&](Component& c) { c.OnCollisionEnter(r.collision); });
        for (const TriggerReport& r : triggers)
            ForEachReceiverComponent(r.receiver, "OnTriggerEnter", [&](Component& c) {
                if (Collider* other = r.other.Get()) c.OnTriggerEnter(*other);
            });
    }

    void Step(float dt)
    {
        if (!(dt > 0)) return;
        if (Physics::gravity() != appliedGravity) {
            appliedGravity = Physics::gravity();
            world.setGravity(ToBt(appliedGravity));
        }
        Sync();
        ApplyForces();
        RunWheels(dt);
        SnapshotVelocities();
        world.stepSimulation(dt, 0, dt);
        // Bounds of moved bodies, so that ray tests until the next step see the new poses.
        world.updateAabbs();
        WriteBack();
        Dispatch();
    }
};

PhysicsWorld::PhysicsWorld(Scene& scene) : _impl(std::make_unique<Impl>(scene)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::FixedStep(float dt) { _impl->Step(dt); }

void PhysicsWorld::SyncTransforms() { _impl->Sync(); }

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           RaycastHit* hit)
{
    if (_impl->dirty) _impl->Sync();
    Impl::RayHit result;
    if (!_impl->Ray(origin, direction, maxDistance, layerMask, nullptr, result)) return false;
    if (hit) {
        hit->point = FromBt(result.point);
        hit->normal = FromBt(result.normal);
        hit->distance = result.distance;
        hit->collider = _impl->ColliderById(result.colliderId);
        BodyEntry* body = _impl->BodyOfObject(result.object);
        hit->rigidbody = body ? body->body.Get() : nullptr;
    }
    return true;
}

void PhysicsWorld::Add(Rigidbody& body) { _impl->AddBody(body); }
void PhysicsWorld::Remove(Rigidbody& body) { _impl->RemoveBody(body); }
void PhysicsWorld::Add(Collider& collider) { _impl->AddCollider(collider); }
void PhysicsWorld::Remove(Collider& collider) { _impl->RemoveCollider(collider); }

void PhysicsWorld::Add(WheelCollider& wheel)
{
    for (const auto& w : _impl->wheels)
        if (w.wheel.Handle() == wheel.Handle()) return;
    _impl->wheels.push_back({&wheel, nullptr});
}

void PhysicsWorld::Remove(WheelCollider& wheel)
{
    auto& list = _impl->wheels;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const WheelEntry& w) { return w.wheel.Handle() == wheel.Handle(); }),
               list.end());
}

int PhysicsWorld::bodyCount() const { return static_cast<int>(_impl->bodies.size()); }
int PhysicsWorld::colliderCount() const { return static_cast<int>(_impl->colliders.size()); }

}  // namespace bc
