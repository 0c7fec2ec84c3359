#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/AttachedBodyCache.h"
#include "engine/physics/BulletConversions.h"
#include "engine/physics/PhysicsWorld.h"

namespace bc {

using physics_detail::FromBt;

// The colliders' and wheels' nearest bodies have to be looked for again.
Rigidbody::Rigidbody() { AttachedBodyCache::BodiesChanged(); }
Rigidbody::~Rigidbody() { AttachedBodyCache::BodiesChanged(); }

// Changes are picked up by the world at its next step, which compares what it applied last.
void Rigidbody::SetMass(float mass) { _mass = mass; }

void Rigidbody::SetCenterOfMass(const Vector3& local)
{
    _centerOfMass = local;
    _centerOfMassSet = true;
}

Vector3 Rigidbody::worldCenterOfMass() const { return transform().TransformPoint(_centerOfMass); }

// A value set since the last step is what the body will have; otherwise the simulation's.
Vector3 Rigidbody::velocity() const
{
    if (_body && !_velocityDirty) return FromBt(static_cast<const btRigidBody*>(_body)->getLinearVelocity());
    return _pendingVelocity;
}

void Rigidbody::SetVelocity(const Vector3& v)
{
    _pendingVelocity = v;
    _velocityDirty = true;
    WakeUp();
}

Vector3 Rigidbody::angularVelocity() const
{
    if (_body && !_angularDirty) return FromBt(static_cast<const btRigidBody*>(_body)->getAngularVelocity());
    return _pendingAngularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& w)
{
    _pendingAngularVelocity = w;
    _angularDirty = true;
    WakeUp();
}

// A sleeping body ignores forces: pushing it wakes it, a zero push does not.
void Rigidbody::AddForce(const Vector3& f)
{
    _force += f;
    if (f != Vector3(0, 0, 0)) WakeUp();
}

void Rigidbody::AddTorque(const Vector3& t)
{
    _torque += t;
    if (t != Vector3(0, 0, 0)) WakeUp();
}

void Rigidbody::AddForceAtPosition(const Vector3& f, const Vector3& worldPoint)
{
    _force += f;
    _torque += glm::cross(worldPoint - worldCenterOfMass(), f);
    if (f != Vector3(0, 0, 0)) WakeUp();
}

bool Rigidbody::IsSleeping() const
{
    return _body && static_cast<const btRigidBody*>(_body)->getActivationState() == ISLAND_SLEEPING;
}

// Only a body that may sleep is touched: the others never leave the simulation, and their
// state stays exactly as the step left it.
void Rigidbody::WakeUp()
{
    if (_body && _canSleep) static_cast<btRigidBody*>(_body)->activate(true);
}

void Rigidbody::SetIsKinematic(bool kinematic) { _isKinematic = kinematic; }
void Rigidbody::SetConstrainedToPlane(bool planar) { _planar = planar; }

void Rigidbody::OnEnable() { scene().System<PhysicsWorld>().Add(*this); }

void Rigidbody::OnDisable()
{
    if (auto* world = scene().FindSystem<PhysicsWorld>()) world->Remove(*this);
}

void Rigidbody::OnDestroy() { OnDisable(); }

}  // namespace bc
