#include "engine/physics/PhysicsWorld.h"

// The world itself: its lifetime, registration, the forces set through Rigidbody, the poses
// written back, and the order of one step. The other parts of Impl live in the files of their
// concern (see PhysicsWorldImpl.h).
//
// Sections: lifetime · registration · forces · write-back · the step · the facade.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletConversions.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace bc {

using namespace physics_detail;

// ---- lifetime --------------------------------------------------------------------------------

std::shared_ptr<btDefaultCollisionConfiguration> PhysicsWorld::Impl::SharedConfiguration()
{
    static const std::shared_ptr<btDefaultCollisionConfiguration> shared = [] {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = ManifoldPoolSize;
        info.m_defaultMaxCollisionAlgorithmPoolSize = AlgorithmPoolSize;
        return std::make_shared<btDefaultCollisionConfiguration>(info);
    }();
    return shared;
}

PhysicsWorld::Impl::Impl(Scene& s) : scene(s)
{
    // Static objects follow their transform only when this world moves them: no need to
    // refresh every sleeping object's bounds each step.
    world.setForceUpdateAllAabbs(false);
    world.setGravity(ToBt(Physics::gravity()));
    appliedGravity = Physics::gravity();
}

PhysicsWorld::Impl::~Impl()
{
    while (!bodies.empty()) RemoveBodyAt(bodies.size() - 1);
    while (!colliders.empty()) RemoveColliderAt(colliders.size() - 1);
    graveyard.clear();
}

// ---- registration ----------------------------------------------------------------------------

void PhysicsWorld::Impl::AddBody(Rigidbody& body)
{
    if (bodyByComponent.count(body.Handle())) return;
    auto entry = std::make_unique<BodyEntry>();
    entry->id = nextId++;
    entry->body = &body;
    entry->live = &body;
    bodyByComponent[body.Handle()] = entry.get();
    bodyById[entry->id] = entry.get();
    bodies.push_back(std::move(entry));
    ++bodiesVersion;
    dirty = true;
}

void PhysicsWorld::Impl::RemoveBody(Rigidbody& body)
{
    auto it = bodyByComponent.find(body.Handle());
    if (it == bodyByComponent.end()) return;
    for (std::size_t i = 0; i < bodies.size(); ++i)
        if (bodies[i].get() == it->second) {
            RemoveBodyAt(i);
            return;
        }
}

void PhysicsWorld::Impl::RemoveBodyAt(std::size_t index)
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
        if (c->owner == e.id) {
            c->owner = 0;
            c->ownerEntry = nullptr;
            c->resync = true;
        }
    bodyByComponent.erase(e.body.Handle());
    bodyById.erase(e.id);
    bodies.erase(bodies.begin() + static_cast<std::ptrdiff_t>(index));
    ++bodiesVersion;
    dirty = true;
}

void PhysicsWorld::Impl::AddCollider(Collider& collider)
{
    if (colliderByComponent.count(collider.Handle())) return;
    auto entry = std::make_unique<ColliderEntry>();
    entry->id = nextId++;
    entry->collider = &collider;
    entry->live = &collider;
    if (dynamic_cast<const BoxCollider*>(&collider)) entry->kind = ColliderKind::Box;
    else if (dynamic_cast<const SphereCollider*>(&collider)) entry->kind = ColliderKind::Sphere;
    else if (dynamic_cast<const MeshCollider*>(&collider)) entry->kind = ColliderKind::Mesh;
    colliderByComponent[collider.Handle()] = entry.get();
    colliderById[entry->id] = entry.get();
    colliders.push_back(std::move(entry));
    dirty = true;
}

void PhysicsWorld::Impl::RemoveCollider(Collider& collider)
{
    auto it = colliderByComponent.find(collider.Handle());
    if (it == colliderByComponent.end()) return;
    for (std::size_t i = 0; i < colliders.size(); ++i)
        if (colliders[i].get() == it->second) {
            RemoveColliderAt(i);
            return;
        }
}

void PhysicsWorld::Impl::RemoveColliderAt(std::size_t index)
{
    ColliderEntry& e = *colliders[index];
    DropObject(e);
    // A compound may still point at the shape until the next sync rebuilds it.
    graveyard.push_back({std::move(e.triangles), std::move(e.tree), std::move(e.rayIndex), std::move(e.shape)});
    colliderByComponent.erase(e.collider.Handle());
    colliderById.erase(e.id);
    colliders.erase(colliders.begin() + static_cast<std::ptrdiff_t>(index));
    dirty = true;
}

// ---- forces set through the API --------------------------------------------------------------

void PhysicsWorld::Impl::ApplyForces()
{
    for (auto& bp : bodies) {
        BodyEntry& e = *bp;
        Rigidbody* r = e.live;  // the step's sync has just checked it
        if (!e.rb) continue;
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

// ---- write-back ------------------------------------------------------------------------------

// Right after the step's sync, so every body's `live` is good.

void PhysicsWorld::Impl::WriteBack()
{
    std::vector<BodyEntry*>& order = writeOrder;
    order.clear();
    for (auto& b : bodies) {
        if (!b->rb || b->kinematic) continue;
        // A body asleep since the last write-back has not moved: its object is where it was.
        const bool awake = b->rb->isActive();
        const bool wasAwake = b->awake;
        b->awake = awake;
        if (awake || wasAwake || !b->written) order.push_back(b.get());
    }
    // Parents first, so a body under another body is placed last and stays where it is. Most
    // steps have every body at the root, already in order: no sort (and none of its buffer).
    const auto shallower = [](const BodyEntry* a, const BodyEntry* b) { return a->depth < b->depth; };
    if (!std::is_sorted(order.begin(), order.end(), shallower)) std::stable_sort(order.begin(), order.end(), shallower);
    for (BodyEntry* e : order) {
        const btTransform& com = e->rb->getCenterOfMassTransform();
        const Quaternion rotation = FromBt(com.getRotation());
        const Vector3 origin = FromBt(com.getOrigin()) - rotation * e->comBody;
        e->live->transform().SetPositionAndRotation(origin, rotation);
    }
    for (BodyEntry* e : order) {
        e->written = true;
        e->writtenPos = e->live->transform().position();
        e->writtenRot = e->live->transform().rotation();
    }
}

// ---- the step --------------------------------------------------------------------------------

void PhysicsWorld::Impl::Step(float dt)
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

// ---- the facade ------------------------------------------------------------------------------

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
    _impl->wheels.push_back({&wheel, nullptr});  // looked up at the next step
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
