// Collision-enter and trigger-enter. The contract: the world is never changed inside its own
// callbacks. Before the step the bodies' velocities are kept, for impact speeds; after it, the
// reports of the pairs that began touching are collected into copies, and only then do the
// handlers run, on those copies alone. A handler may add, remove or destroy anything; the next
// sync picks it up.
//
// Sections: reports · ids to objects · collecting · dispatching.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/SafeCall.h"
#include "engine/physics/BulletConversions.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace bc {

using namespace physics_detail;

// ---- reports ---------------------------------------------------------------------------------

struct PhysicsWorld::Impl::CollisionReport {
    Ref<GameObject> receiver;
    Collision collision;
};

struct PhysicsWorld::Impl::TriggerReport {
    Ref<GameObject> receiver;
    Ref<Collider> other;
};

namespace {

// The collider's object hears of it, and so does its body's object if that is another.
void AddTriggerReports(Collider& self, Collider& other, std::vector<PhysicsWorld::Impl::TriggerReport>& out)
{
    out.push_back({Ref<GameObject>(&self.gameObject()), Ref<Collider>(&other)});
    if (Rigidbody* body = self.attachedRigidbody(); body && &body->gameObject() != &self.gameObject())
        out.push_back({Ref<GameObject>(&body->gameObject()), Ref<Collider>(&other)});
}

template <class F>
void ForEachReceiverComponent(const Ref<GameObject>& receiver, const char* where, F&& f)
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

}  // namespace

// ---- ids to objects --------------------------------------------------------------------------

Ref<GameObject> PhysicsWorld::Impl::ReceiverOf(std::uint32_t id) const
{
    if (auto b = bodyById.find(id); b != bodyById.end()) {
        Rigidbody* r = b->second->body.Get();
        return r ? Ref<GameObject>(&r->gameObject()) : Ref<GameObject>();
    }
    Collider* c = ColliderById(id);
    return c ? Ref<GameObject>(&c->gameObject()) : Ref<GameObject>();
}

// The collider of one side of a contact point: a compound names its child.
std::uint32_t PhysicsWorld::Impl::ColliderOfPoint(const btCollisionObject* object, int childIndex) const
{
    const auto id = static_cast<std::uint32_t>(object->getUserIndex());
    if (auto b = bodyById.find(id); b != bodyById.end()) {
        const btCompoundShape* compound = b->second->compound.get();
        if (!compound || childIndex < 0 || childIndex >= compound->getNumChildShapes()) return 0;
        return static_cast<std::uint32_t>(compound->getChildShape(childIndex)->getUserIndex());
    }
    return id;
}

btVector3 PhysicsWorld::Impl::PointVelocity(const btCollisionObject* object, const btVector3& p) const
{
    if (BodyEntry* e = BodyOfObject(object)) return e->v0 + e->w0.cross(p - e->com0);
    return {0, 0, 0};
}

void PhysicsWorld::Impl::SnapshotVelocities()
{
    for (auto& b : bodies) {
        if (!b->rb) continue;
        b->v0 = b->rb->getLinearVelocity();
        b->w0 = b->rb->getAngularVelocity();
        b->com0 = b->rb->getCenterOfMassPosition();
    }
}

std::uint32_t PhysicsWorld::Impl::OwnerOf(std::uint32_t id) const
{
    if (bodyById.count(id)) return id;
    auto it = colliderById.find(id);
    return it == colliderById.end() ? 0 : it->second->owner;
}

// ---- collecting ------------------------------------------------------------------------------

void PhysicsWorld::Impl::CollectReports(std::vector<CollisionReport>& collisions, std::vector<TriggerReport>& triggers)
{
    // This step's pairs are built in last step's lists, then the two swap: no allocation in a
    // step whose pairs fit where the last step's did.
    std::vector<PairKey>& nowTouching = spareTouching;
    std::vector<PairKey>& nowOverlapping = spareOverlaps;
    nowTouching.clear();
    nowOverlapping.clear();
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
    touching.swap(nowTouching);
    triggerOverlaps.swap(nowOverlapping);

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
                    // Halfway between the two surfaces.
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

// ---- dispatching -----------------------------------------------------------------------------

void PhysicsWorld::Impl::Dispatch()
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

}  // namespace bc
