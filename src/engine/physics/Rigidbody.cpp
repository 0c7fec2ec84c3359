// Placeholder until the physics world lands: the body keeps its values and moves nothing.
#include "engine/physics/Rigidbody.h"

namespace bc {

void Rigidbody::SetMass(float mass) { _mass = mass; }
void Rigidbody::SetCenterOfMass(const Vector3& local)
{
    _centerOfMass = local;
    _centerOfMassSet = true;
}
Vector3 Rigidbody::worldCenterOfMass() const { return transform().TransformPoint(_centerOfMass); }
Vector3 Rigidbody::velocity() const { return _pendingVelocity; }
void Rigidbody::SetVelocity(const Vector3& v) { _pendingVelocity = v; }
Vector3 Rigidbody::angularVelocity() const { return _pendingAngularVelocity; }
void Rigidbody::SetAngularVelocity(const Vector3& w) { _pendingAngularVelocity = w; }
void Rigidbody::AddForce(const Vector3& f) { _force += f; }
void Rigidbody::AddTorque(const Vector3& t) { _torque += t; }
void Rigidbody::AddForceAtPosition(const Vector3& f, const Vector3&) { _force += f; }
void Rigidbody::SetIsKinematic(bool kinematic) { _isKinematic = kinematic; }
void Rigidbody::SetConstrainedToPlane(bool planar) { _planar = planar; }
void Rigidbody::OnEnable() {}
void Rigidbody::OnDisable() {}
void Rigidbody::OnDestroy() {}

}  // namespace bc
