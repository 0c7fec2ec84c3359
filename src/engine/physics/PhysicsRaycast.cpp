// Ray tests, for Physics::Raycast and the wheels' suspension rays. Bullet's ray against a convex
// shape converges only to a tolerance that grows with the shape (several centimetres on a long
// ground box). Boxes and spheres, which are nearly everything here, are tested exactly; hulls go
// through Bullet. A static mesh with a ray index (a track) gets Bullet's own answer, to the bit,
// without Bullet's walk of its whole tree; other meshes go through Bullet. Inside a body's
// compound each part keeps its own layer.
//
// Sections: tunables · mesh hits · the callback (broadphase filter, compounds, exact tests,
// meshes) · the ray.

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/physics/BulletConversions.h"
#include "engine/physics/MeshRayIndex.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace bc {

using namespace physics_detail;

namespace {

// ---- tunables --------------------------------------------------------------------------------

// Rays longer than this lose the precision a hit point needs.
constexpr float MaxRayLength = 1.0e4f;
// A direction shorter than this has no meaningful way to point: the ray hits nothing.
constexpr float MinDirectionLength = 1e-6f;
// A segment whose step along a box axis is below this runs parallel to that pair of faces.
constexpr float ParallelEpsilon = 1e-12f;

// ---- mesh hits -------------------------------------------------------------------------------

// Bullet's triangle test, reporting as Bullet's ray over a mesh does: the normal turned into the
// world with the object's basis, and the fraction handed back, so that only a strictly closer
// triangle replaces the hit.
struct MeshHits final : btTriangleRaycastCallback {
    MeshHits(const btVector3& from, const btVector3& to, unsigned int flags, const btMatrix3x3& basis)
        : btTriangleRaycastCallback(from, to, flags), _basis(basis)
    {
    }

    btScalar reportHit(const btVector3& normalLocal, btScalar fraction, int, int) override
    {
        normal = _basis * normalLocal;
        hit = true;
        return fraction;
    }

    btMatrix3x3 _basis;
    btVector3 normal{0, 0, 0};
    bool hit = false;
};

// ---- the callback ----------------------------------------------------------------------------

struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const PhysicsWorld::Impl& impl, const btVector3& from, const btVector3& to, int mask,
                const btCollisionObject* ignore)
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

    // True when the shape was tested here (whether or not the ray hits it), false when it is
    // Bullet's to test.
    bool TestExact(const btCollisionObject& object, const btCollisionShape& shape, const btTransform& world,
                   std::uint32_t id) const
    {
        float t = 0;
        btVector3 normal;
        bool hit = false;
        switch (shape.getShapeType()) {
        case TRIANGLE_MESH_SHAPE_PROXYTYPE:
            return TestMesh(object, static_cast<const btBvhTriangleMeshShape&>(shape), world, id);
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

    // A mesh through its ray index: the ray taken into the mesh's space as Bullet takes it, and
    // the closest hit offered. False when there is no index or it leaves the ray to Bullet.
    bool TestMesh(const btCollisionObject& object, const btBvhTriangleMeshShape& mesh, const btTransform& world,
                  std::uint32_t id) const
    {
        const auto* index = static_cast<const MeshRayIndex*>(mesh.getUserPointer());
        if (!index || !MeshRayIndex::enabled()) return false;
        const btTransform toLocal = world.inverse();
        MeshHits hits(toLocal * m_rayFromWorld, toLocal * m_rayToWorld, m_flags, world.getBasis());
        hits.m_hitFraction = m_closestHitFraction;
        if (!index->Raycast(mesh, hits.m_from, hits.m_to, hits)) return false;
        if (hits.hit) Offer(object, hits.m_hitFraction, hits.normal, id);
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
            if (std::abs(d[i]) < ParallelEpsilon) {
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

    const PhysicsWorld::Impl& _impl;
    const btCollisionObject* _ignore;
    mutable std::uint32_t _nextId = 0;
    std::uint32_t colliderId = 0;
};

}  // namespace

// ---- the ray ---------------------------------------------------------------------------------

bool PhysicsWorld::Impl::Ray(const Vector3& origin, const Vector3& direction, float maxDistance, int mask,
                             const btCollisionObject* ignore, RayHit& out)
{
    const float length = glm::length(direction);
    if (!(length > MinDirectionLength) || !(maxDistance > 0) || !std::isfinite(length) || !std::isfinite(origin.x) ||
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

}  // namespace bc
