// The raycast wheels: the model that holds a vehicle up and drives it, run once per step before
// the simulation steps. This is the file to read when a vehicle feels wrong.
//
// Each wheel casts a ray from its centre down its body's -y, as long as its suspension travel
// plus its radius. Where the ray meets the ground:
//   - the spring pushes along the ground normal, `spring` newtons per metre of compression;
//   - the damper resists the speed at which the wheel closes on the ground, `damper` newtons per
//     metre per second, taken at the end of the step (implicit), so it stays stable for any
//     damper and step and adds nothing at rest: the ride height is weight over spring;
//   - the push never exceeds what would stop the closing within the step (no bounce-back from
//     a stiff wheel on a light body);
//   - along the ground, the motor drives (`motorTorque` / radius), the brake cancels the rolling
//     speed and no more (`brakeTorque` / radius at most), and sideways friction cancels the
//     sliding; forward and sideways forces are each held to `forwardFriction` and
//     `sidewaysFriction` times the suspension force (the grip);
//   - the opposite force goes into the ground, when the ground is a dynamic body.
// The mass each wheel works against is the body's, turning included, seen at the contact along
// the force, shared evenly among the body's wheels. In the air a wheel spins freely: the motor
// spins it up against its own inertia (a solid disc of `wheelMass`), the brake slows it down.
// The wheel reports grounded, compression, contact point, rpm and spin for its pose.
//
// Sections: tunables · the wheels of a step · one wheel on the ground · a wheel in the air.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/AttachedBodyCache.h"
#include "engine/physics/BulletConversions.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace bc {

using namespace physics_detail;

namespace {

// ---- tunables --------------------------------------------------------------------------------

// A wheel spins like a solid disc: inertia = DiscInertiaFactor * mass * radius².
constexpr float DiscInertiaFactor = 0.5f;
// The smallest radius a wheel works with: torques are divided by it.
constexpr float MinWheelRadius = 1e-3f;
// The smallest spin inertia: a massless wheel in the air would spin up without bound.
constexpr float MinWheelInertia = 1e-3f;
// Below this squared length of the forward axis laid on the ground, the body points along the
// ground normal: there is no rolling direction, so the wheel only pushes along the normal.
constexpr float MinTangentLength2 = 1e-8f;

// Units of the reported spin: rpm for the dashboard, degrees for the wheel's model.
constexpr float SecondsPerMinute = 60.0f;
constexpr float RadiansPerTurn = 6.2831853f;  // 2π
constexpr float DegreesPerTurn = 360.0f;

}  // namespace

// ---- the wheels of a step --------------------------------------------------------------------

// Each wheel drives its nearest dynamic body; a wheel without one spins in the air. Bodies count
// their wheels first, since the wheels of one body share its mass.
void PhysicsWorld::Impl::RunWheels(float dt)
{
    for (auto& b : bodies) b->wheelCount = 0;
    std::vector<std::pair<WheelCollider*, BodyEntry*>>& active = activeWheels;
    active.clear();
    const std::uint64_t hierarchy = AttachedBodyCache::structureVersion();
    for (auto& entry : wheels) {
        // Looked up again only after a change that can move the answer.
        if (entry.lookedUpHierarchy != hierarchy || entry.lookedUpBodies != bodiesVersion) {
            entry.live = entry.wheel.Get();
            Rigidbody* r = entry.live ? AttachedBody(*entry.live, entry.attached, entry.attachedVersion) : nullptr;
            entry.body = r ? FindBody(*r) : nullptr;
            entry.lookedUpHierarchy = hierarchy;
            entry.lookedUpBodies = bodiesVersion;
        }
        WheelCollider* w = entry.live;
        if (!w) continue;
        BodyEntry* e = entry.body;
        if (e && (!e->rb || e->live->_isKinematic)) e = nullptr;
        if (e) ++e->wheelCount;
        active.emplace_back(w, e);
    }
    const btVector3 g = world.getGravity();
    for (auto [w, e] : active) RunWheel(*w, e, g, dt);
}

// ---- one wheel on the ground -----------------------------------------------------------------

void PhysicsWorld::Impl::RunWheel(WheelCollider& w, BodyEntry* e, const btVector3& gravity, float dt)
{
    const float radius = std::max(w.radius, MinWheelRadius);
    const float wheelInertia = std::max(DiscInertiaFactor * w.wheelMass * radius * radius, MinWheelInertia);
    if (!e) {
        w._grounded = false;
        w._compression = 0;
        SpinFree(w, wheelInertia, dt);
        return;
    }

    // The suspension ray, down the body's own -y; the body itself is not ground.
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

    // The contact, and the speed of the wheel's point there relative to the ground under it.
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

    // Spring and damper. The damper acts on the speed at the end of the step (implicit), which
    // holds for any damper and step; at rest it adds nothing, so the ride height is weight over
    // spring.
    const float damper = std::max(w.damper, 0.0f);
    const float damping = massN > 0 ? damper / (1 + damper * dt / massN) : 0.0f;
    float suspension = std::max(w.spring, 0.0f) * compression + damping * closing;
    const float overshootLimit = massN * (compression / dt + closing) / dt;
    suspension = std::clamp(suspension, 0.0f, std::max(overshootLimit, 0.0f));

    // Along the ground: motor, brake and sideways friction, each held to its grip.
    btVector3 f = forward - n * forward.dot(n);
    btVector3 force = n * suspension;
    float forwardSpeed = 0;
    if (f.length2() > MinTangentLength2) {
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

    // What the wheel reports, for its pose and the dashboard.
    w._grounded = true;
    w._compression = compression;
    w._contactPoint = FromBt(p);
    const float omega = forwardSpeed / radius;  // rolls with the ground
    w._rpm = omega * SecondsPerMinute / RadiansPerTurn;
    w._spinDegrees = std::fmod(w._spinDegrees + omega * dt * Math::Rad2Deg, DegreesPerTurn);
}

// ---- a wheel in the air ----------------------------------------------------------------------

void PhysicsWorld::Impl::SpinFree(WheelCollider& w, float inertia, float dt)
{
    // In the air the motor spins the wheel up and the brake slows it down.
    float omega = w._rpm * RadiansPerTurn / SecondsPerMinute;
    omega += w.motorTorque / inertia * dt;
    const float brake = std::abs(w.brakeTorque) / inertia * dt;
    omega = omega > 0 ? std::max(0.0f, omega - brake) : std::min(0.0f, omega + brake);
    w._rpm = omega * SecondsPerMinute / RadiansPerTurn;
    w._spinDegrees = std::fmod(w._spinDegrees + omega * dt * Math::Rad2Deg, DegreesPerTurn);
}

}  // namespace bc
