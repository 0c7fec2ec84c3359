// The sync that opens every step (and every ray test after a change): colliders become Bullet
// shapes, static colliders and triggers objects of their own, and the colliders of each body
// one compound about its centre of mass, with the mass shared by volume and the inertia summed
// part by part.
//
// Sections: tunables · helpers · the sync pass · collider shapes · collider objects · bodies
// · mass and inertia · compounds.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/AttachedBodyCache.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletConversions.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace bc {

using namespace physics_detail;

namespace {

// ---- tunables --------------------------------------------------------------------------------

// Bullet multiplies the frictions of the two sides: this gives the usual 0.6 for a pair.
constexpr float SurfaceFriction = 0.7746f;
// A body without colliders still falls, as a small ball.
constexpr float FallbackRadius = 0.05f;
// The smallest half extent or radius a shape gets: a collider of zero size still collides.
constexpr float MinShapeSize = 1e-3f;
// Bullet's usual collision margin, the most a box is given...
constexpr float MaxBoxMargin = 0.04f;
// ...and at most this share of its thinnest half extent, so thin plates keep a solid core.
constexpr float BoxMarginPerHalfExtent = 0.2f;
// The volume of a sphere per cubed radius, 4π/3: colliders share their body's mass by volume.
constexpr float SphereVolumePerCubedRadius = 4.18879f;
// Bullet takes a zero mass for a static object: a body always weighs at least this.
constexpr float MinMass = 1e-4f;
// Bullet takes a zero inertia as an axis that cannot turn: every axis turns a little.
constexpr float MinInertia = 1e-6f;
// Layers are bits of an int mask (GameObject::layer 0–31); any other layer counts as layer 0.
constexpr int LayerCount = 32;

// ---- helpers ---------------------------------------------------------------------------------

// The triangles and collision trees of the last few static meshes, by their exact corners.
// Building a track's tree is most of what a level load costs the physics, and every restart
// or replay of a level loads the same track again. The same triangles in the same order give
// the same tree, so a world that reuses one steps exactly as with its own. The triangles are
// kept too, with the bounds the first shape found for them, so that a shape made again neither
// copies them nor walks them all for its bounds: Bullet only reads either. So is the tree's ray
// index, made from the tree once.
class MeshTrees {
public:
    struct Kept {
        std::shared_ptr<btTriangleMesh> triangles;
        std::shared_ptr<const btOptimizedBvh> tree;
        std::shared_ptr<const MeshRayIndex> rayIndex;
    };

    static const Kept* Find(const std::vector<float>& corners)
    {
        for (const Entry& e : Entries())
            if (e.corners == corners) return &e.kept;
        return nullptr;
    }

    static void Keep(std::vector<float> corners, Kept kept)
    {
        std::vector<Entry>& entries = Entries();
        if (entries.size() >= KeptCount) entries.erase(entries.begin());
        entries.push_back({std::move(corners), std::move(kept)});
    }

private:
    // A few tracks' worth: a level, the next one and the way back.
    static constexpr std::size_t KeptCount = 4;
    struct Entry {
        std::vector<float> corners;  // every triangle's three corners, x y z, scale applied
        Kept kept;
    };
    static std::vector<Entry>& Entries()
    {
        static std::vector<Entry> entries;
        return entries;
    }
};

int LayerBit(int layer) { return (layer >= 0 && layer < LayerCount) ? static_cast<int>(1u << layer) : 1; }

Vector3 Abs(const Vector3& v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }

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

ShapeKey KeyOf(const ColliderEntry& e, const Collider& c, bool inCompound)
{
    ShapeKey key;
    key.scale = Abs(c.transform().lossyScale());
    if (e.kind == ColliderKind::Box) {
        key.kind = ShapeKind::Box;
        key.dims = Abs(static_cast<const BoxCollider&>(c).size) * key.scale;
    } else if (e.kind == ColliderKind::Sphere) {
        key.kind = ShapeKind::Sphere;
        key.dims = {std::abs(static_cast<const SphereCollider&>(c).radius) * std::max({key.scale.x, key.scale.y, key.scale.z}),
                    0, 0};
    } else if (e.kind == ColliderKind::Mesh) {
        const auto* mesh = static_cast<const MeshCollider*>(&c);
        if (mesh->mesh && mesh->mesh->indices.size() >= 3) {
            // Concave meshes only stand still; on a moving body the hull stands in.
            key.kind = inCompound ? ShapeKind::Hull : ShapeKind::Mesh;
            key.mesh = mesh->mesh.get();
        }
    }
    return key;
}

// What a sync reads of a collider, cheaply: its own values, the local versions of the
// transforms its shape and pose are made of (up to its body for a part of a compound, whose
// pose is relative to the body; up to the root for an object of its own) and its body's scale.
ColliderSeen SeenOf(const ColliderEntry& e, const Collider& c)
{
    ColliderSeen s;
    s.valid = true;
    s.center = c.center;
    s.isTrigger = c.isTrigger;
    s.layer = c.gameObject().layer();
    switch (e.kind) {
    case ColliderKind::Box: s.size = static_cast<const BoxCollider&>(c).size; break;
    case ColliderKind::Sphere: s.size = {static_cast<const SphereCollider&>(c).radius, 0, 0}; break;
    case ColliderKind::Mesh: s.mesh = static_cast<const MeshCollider&>(c).mesh.get(); break;
    case ColliderKind::Other: break;
    }
    const Transform* stop = nullptr;
    if (e.inCompound && e.ownerEntry) {
        const Transform& body = e.ownerEntry->live->transform();
        stop = &body;
        s.bodyScale = e.ownerEntry->scaleNow;
    }
    for (const Transform* t = &c.transform(); t && t != stop; t = t->parent()) s.chainVersion += t->localVersion();
    return s;
}

// SeenOf(e, c) == e.seen, read field by field with nothing built: asked of every collider at
// every step, and nearly always true. The chain is walked from the transforms kept with it
// (see KeepSeen), not asked of the components again.
[[gnu::always_inline]] inline bool StillAsSeen(const ColliderEntry& e, const Collider& c)
{
    const ColliderSeen& s = e.seen;
    if (!s.valid || c.center != s.center || c.isTrigger != s.isTrigger || c.gameObject().layer() != s.layer) return false;
    switch (e.kind) {
    case ColliderKind::Box:
        if (static_cast<const BoxCollider&>(c).size != s.size) return false;
        break;
    case ColliderKind::Sphere:
        if (static_cast<const SphereCollider&>(c).radius != s.size.x) return false;
        break;
    case ColliderKind::Mesh:
        if (static_cast<const MeshCollider&>(c).mesh.get() != s.mesh) return false;
        break;
    case ColliderKind::Other: break;
    }
    if (e.inCompound && e.ownerEntry && e.ownerEntry->scaleNow != s.bodyScale) return false;
    std::uint64_t chainVersion = 0;
    for (const Transform* t = e.seenFrom; t && t != e.seenStop; t = t->parent()) chainVersion += t->localVersion();
    return chainVersion == s.chainVersion;
}

// Where the chain of SeenOf starts and stops, kept with what it saw.
void KeepSeen(ColliderEntry& e, const Collider& c)
{
    e.seen = SeenOf(e, c);
    e.seenFrom = &c.transform();
    e.seenStop = e.inCompound && e.ownerEntry ? &e.ownerEntry->live->transform() : nullptr;
}

// The transforms SeenOf reads, by handle: a collider's own and those above it, up to its body
// for a part of a compound, up to the root otherwise.
void ChainOf(const ColliderEntry& e, const Collider& c, std::vector<ObjectId>& out)
{
    const Transform* stop = e.inCompound && e.ownerEntry ? &e.ownerEntry->live->transform() : nullptr;
    out.clear();
    for (const Transform* t = &c.transform(); t && t != stop; t = t->parent()) out.push_back(t->Handle());
}

bool SameChain(const ColliderEntry& e, const Collider& c)
{
    const Transform* stop = e.inCompound && e.ownerEntry ? &e.ownerEntry->live->transform() : nullptr;
    std::size_t i = 0;
    for (const Transform* t = &c.transform(); t && t != stop; t = t->parent(), ++i)
        if (i >= e.chain.size() || !(e.chain[i] == t->Handle())) return false;
    return i == e.chain.size();
}

void AddParallelAxis(btMatrix3x3& sum, float m, const btVector3& d)
{
    const float d2 = d.length2();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) sum[i][j] += m * ((i == j ? d2 : 0.0f) - d[i] * d[j]);
}

}  // namespace

// ---- the sync pass ---------------------------------------------------------------------------

void PhysicsWorld::Impl::Sync()
{
    // No body, collider or wheel is made or destroyed and nothing re-parented without moving
    // the structure version: while it stays, every entry's component is alive and its `live`
    // pointer good. A component of another kind added or removed does not move it.
    const bool sameHierarchy = AttachedBodyCache::structureVersion() == syncedHierarchy;
    if (!sameHierarchy) {
        for (std::size_t i = bodies.size(); i-- > 0;)
            if (!(bodies[i]->live = bodies[i]->body.Get())) RemoveBodyAt(i);
        for (std::size_t i = colliders.size(); i-- > 0;)
            if (!(colliders[i]->live = colliders[i]->collider.Get())) RemoveColliderAt(i);
        std::erase_if(wheels, [](const WheelEntry& w) { return !w.wheel; });
    }
    for (auto& b : bodies) b->scaleNow = b->live->transform().lossyScale();

    // A collider whose body, chain of transforms and own values stayed as the last sync saw
    // them needs nothing done: a part riding on its body, a static ground, a sleeping piece of
    // debris. That holds also across a change elsewhere (an effect spawned, a pickup gone).
    const bool sameSetUp = !dirty && sameHierarchy;
    // With the same colliders and every one as it was (most steps), each body's gathered list
    // is the one the last sync made, in the same order from the same entries: it stays, and
    // is what the compound holds. The look is pure, so a change found part way loses nothing.
    // (What ColliderUnchanged asks with nothing set up anew, inline: this runs for every collider.)
    gatheredAsBuilt = sameSetUp;
    for (std::size_t i = 0; gatheredAsBuilt && i < colliders.size(); ++i)
        gatheredAsBuilt = !colliders[i]->resync && StillAsSeen(*colliders[i], *colliders[i]->live);
    if (!gatheredAsBuilt) {
        for (auto& b : bodies) b->gathered.clear();
        for (auto& ep : colliders) {
            ColliderEntry& e = *ep;
            const Collider& c = *e.live;
            if (ColliderUnchanged(e, c, sameSetUp, sameHierarchy)) {
                if (e.shape && e.inCompound) e.ownerEntry->gathered.push_back(e.gathered);
                continue;
            }
            SyncCollider(e);
            // The chain is read again: the sync may have found another body for it.
            KeepSeen(e, c);
            ChainOf(e, c, e.chain);
            e.resync = false;
        }
    }

    for (auto& bp : bodies) SyncBody(*bp);
    graveyard.clear();
    dirty = false;
    syncedHierarchy = AttachedBodyCache::structureVersion();
}

// With something added, removed or re-parented, the collider's body is asked for again and,
// after a change of the hierarchy, its chain compared transform by transform; its own values
// and the local versions along the chain are compared every time.
bool PhysicsWorld::Impl::ColliderUnchanged(ColliderEntry& e, const Collider& c, bool sameSetUp, bool sameHierarchy)
{
    if (e.resync) return false;
    if (!sameSetUp) {
        Rigidbody* ownerBody = AttachedBody(c, e.attached, e.attachedVersion);
        const BodyEntry* owner = ownerBody ? FindBody(*ownerBody) : nullptr;
        if (!(e.syncedBody == (ownerBody ? ownerBody->Handle() : ObjectId{})) || e.owner != (owner ? owner->id : 0))
            return false;
        if (!sameHierarchy && !SameChain(e, c)) return false;
    }
    return StillAsSeen(e, c);
}

void PhysicsWorld::Impl::SyncCollider(ColliderEntry& e)
{
    const Collider& c = *e.collider.Get();
    e.layerBit = LayerBit(c.gameObject().layer());
    Rigidbody* ownerBody = AttachedBody(c, e.attached, e.attachedVersion);
    BodyEntry* owner = ownerBody ? FindBody(*ownerBody) : nullptr;
    e.syncedBody = ownerBody ? ownerBody->Handle() : ObjectId{};
    e.owner = owner ? owner->id : 0;
    e.ownerEntry = owner;
    // A part of a switched-off body is out of the world until the body is back.
    const bool out = ownerBody && !owner;
    e.inCompound = owner && !c.isTrigger;
    const ShapeKey key = out ? ShapeKey{} : KeyOf(e, c, e.inCompound);
    if (!(key == e.key) || (!e.shape && key.kind != ShapeKind::None)) {
        e.key = key;
        BuildShape(e);
    }
    if (!e.shape) {
        DropObject(e);
        e.inCompound = false;
        return;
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
        e.gathered = g;
    } else {
        FollowWithObject(e, c, owner != nullptr);
    }
}

// ---- collider shapes -------------------------------------------------------------------------

void PhysicsWorld::Impl::BuildShape(ColliderEntry& e)
{
    std::shared_ptr<btTriangleMesh> triangles;
    std::shared_ptr<const btOptimizedBvh> tree;
    std::shared_ptr<const MeshRayIndex> rayIndex;
    std::unique_ptr<btCollisionShape> shape;
    float volume = 0;
    const ShapeKey& k = e.key;
    switch (k.kind) {
    case ShapeKind::None: break;
    case ShapeKind::Box: {
        const btVector3 half(std::max(k.dims.x * 0.5f, MinShapeSize), std::max(k.dims.y * 0.5f, MinShapeSize),
                             std::max(k.dims.z * 0.5f, MinShapeSize));
        auto box = std::make_unique<btBoxShape>(half);
        // Thin parts keep their full size: the margin is taken from inside the box.
        box->setMargin(std::min(MaxBoxMargin, BoxMarginPerHalfExtent * half[half.minAxis()]));
        volume = 8.0f * half.x() * half.y() * half.z();  // twice each half extent, multiplied
        shape = std::move(box);
        break;
    }
    case ShapeKind::Sphere: {
        const float r = std::max(k.dims.x, MinShapeSize);
        shape = std::make_unique<btSphereShape>(r);
        volume = SphereVolumePerCubedRadius * r * r * r;
        break;
    }
    case ShapeKind::Mesh: {
        const TriangleMesh& m = *k.mesh;
        const auto vertex = [&](int i) {
            return (i >= 0 && static_cast<std::size_t>(i) < m.vertices.size())
                       ? ToBt(m.vertices[static_cast<std::size_t>(i)] * k.scale)
                       : btVector3(0, 0, 0);
        };
        // Written in place: a track has thousands of corners, and this runs at every load.
        std::vector<float> corners(m.indices.size() / 3 * 9);
        float* out = corners.data();
        for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3)
            for (std::size_t j = 0; j < 3; ++j) {
                const btVector3 v = vertex(m.indices[i + j]);
                *out++ = v.x();
                *out++ = v.y();
                *out++ = v.z();
            }
        std::unique_ptr<btBvhTriangleMeshShape> mesh;
        if (const MeshTrees::Kept* kept = MeshTrees::Find(corners)) {
            triangles = kept->triangles;
            tree = kept->tree;
            rayIndex = kept->rayIndex;
            // The triangles carry the bounds the first shape found: this one takes them as they are.
            mesh = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true, false);
        } else {
            triangles = std::make_shared<btTriangleMesh>();
            for (std::size_t i = 0; i + 8 < corners.size(); i += 9)
                triangles->addTriangle(btVector3(corners[i], corners[i + 1], corners[i + 2]),
                                       btVector3(corners[i + 3], corners[i + 4], corners[i + 5]),
                                       btVector3(corners[i + 6], corners[i + 7], corners[i + 8]));
            mesh = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true, false);
            auto built = std::make_shared<btOptimizedBvh>();
            built->build(triangles.get(), true, mesh->getLocalAabbMin(), mesh->getLocalAabbMax());
            tree = built;
            rayIndex = MeshRayIndex::Build(*tree);
            triangles->setPremadeAabb(mesh->getLocalAabbMin(), mesh->getLocalAabbMax());
            MeshTrees::Keep(std::move(corners), {triangles, tree, rayIndex});
        }
        // Bullet only reads the tree; it is const to us, shared by every world of that track.
        mesh->setOptimizedBvh(const_cast<btOptimizedBvh*>(tree.get()));
        // The ray tests find the index through the shape (null: Bullet's walk answers).
        mesh->setUserPointer(const_cast<MeshRayIndex*>(rayIndex.get()));
        shape = std::move(mesh);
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
    graveyard.push_back({std::move(e.triangles), std::move(e.tree), std::move(e.rayIndex), std::move(e.shape)});
    e.triangles = std::move(triangles);
    e.tree = std::move(tree);
    e.rayIndex = std::move(rayIndex);
    e.shape = std::move(shape);
    e.volume = volume;
}

// ---- collider objects ------------------------------------------------------------------------

void PhysicsWorld::Impl::DropObject(ColliderEntry& e)
{
    if (!e.object) return;
    world.removeRigidBody(e.object.get());
    e.object.reset();
}

// Static colliders and triggers are objects of their own that follow their transform.
void PhysicsWorld::Impl::FollowWithObject(ColliderEntry& e, const Collider& c, bool kinematic)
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

// ---- bodies ----------------------------------------------------------------------------------

void PhysicsWorld::Impl::SyncBody(BodyEntry& e)
{
    Rigidbody& r = *e.live;
    Transform& t = r.transform();
    const Vector3 scale = e.scaleNow;  // read by this sync, before the colliders
    e.depth = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++e.depth;

    const auto sameChild = [](const Gathered& g, const ChildSig& c) { return g.sig == c; };
    const bool shapeChanged =
        !e.compound ||
        (!gatheredAsBuilt && !std::equal(e.gathered.begin(), e.gathered.end(), e.children.begin(), e.children.end(), sameChild));
    const bool massChanged = shapeChanged || r._mass != e.mass || r._centerOfMassSet != e.comSet ||
                             (r._centerOfMassSet && r._centerOfMass != e.comLocal) || scale != e.scale ||
                             r._isKinematic != e.kinematic;
    const bool configChanged = !e.rb || r._isKinematic != e.kinematic || r._planar != e.planar || r._canSleep != e.canSleep;
    const bool teleport = !e.written || t.position() != e.writtenPos || t.rotation() != e.writtenRot;
    // A body that only moved by the simulation (most of them, every step; all the sleeping
    // ones) has nothing to be told: Bullet holds its pose, shape, mass and flags already.
    if (e.rb && !shapeChanged && !massChanged && !configChanged && !teleport && !r._isKinematic) return;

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
    const float mass = std::max(r._mass, MinMass);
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
        // Sleeping bodies ignore forces until woken: only those that may sleep are let.
        e.rb->forceActivationState(r._canSleep ? ACTIVE_TAG : DISABLE_DEACTIVATION);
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
    // A sleeping body that is moved or reshaped from outside has to look at its new place.
    if (r._canSleep && (teleport || shapeChanged || massChanged)) e.rb->activate(true);
    // The step itself refreshes the bounds of what it moves; this is for what moved since.
    if (teleport || shapeChanged || massChanged || configChanged || comMoved || r._isKinematic)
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
    e.canSleep = r._canSleep;
    if (teleport || r._isKinematic) {
        e.written = true;
        e.writtenPos = t.position();
        e.writtenRot = t.rotation();
    }
}

// ---- mass and inertia ------------------------------------------------------------------------

// Centre of mass in the body frame and the inertia about it. Children share the mass by
// volume; the inertia is summed with the parallel-axis rule, since the compound's own
// estimate is only its bounding box.
Vector3 PhysicsWorld::Impl::MassProperties(const BodyEntry& e, Rigidbody& r, const Vector3& scale, float mass,
                                           btVector3& inertia)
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
    inertia = btVector3(std::max(sum[0][0], MinInertia), std::max(sum[1][1], MinInertia), std::max(sum[2][2], MinInertia));
    return com;
}

// ---- compounds -------------------------------------------------------------------------------

void PhysicsWorld::Impl::RebuildCompound(BodyEntry& e, const Vector3& comBody)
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
        graveyard.push_back({nullptr, nullptr, nullptr, std::move(e.compound)});
    }
    e.compound = std::move(compound);
}

}  // namespace bc
