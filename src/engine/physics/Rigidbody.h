#pragma once
// A dynamic body. Its shape is the compound of the colliders below it (down to any child body).
// By default it is held in the side-view plane: it moves in y and z and turns only about x.
// Mass in kilograms, forces in newtons, torques in newton-metres, angles in degrees at the API.
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace bc {

class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return _mass; }
    void SetMass(float mass);
    // In the body's local space. Set explicitly it stays until set again; otherwise it is the
    // centre of the compound.
    Vector3 centerOfMass() const { return _centerOfMass; }
    void SetCenterOfMass(const Vector3& local);
    Vector3 worldCenterOfMass() const;

    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    Vector3 angularVelocity() const;  // radians per second, world space
    void SetAngularVelocity(const Vector3& angularVelocity);

    // Continuous: applied during the next physics step (like a force held for that step).
    void AddForce(const Vector3& force);
    void AddTorque(const Vector3& torque);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint);

    bool isKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic);
    // Holds the body in the y-z plane, turning about x only (the default).
    bool constrainedToPlane() const { return _planar; }
    void SetConstrainedToPlane(bool planar);

    // A body that may sleep is taken out of the simulation once it has come to rest, until a
    // contact, a force, a velocity or a move wakes it. Off by default: a driven vehicle must
    // never doze off between two presses; loose pieces that only lie about turn it on.
    bool canSleep() const { return _canSleep; }
    void SetCanSleep(bool canSleep) { _canSleep = canSleep; }
    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    float _mass = 1.0f;
    Vector3 _centerOfMass{0, 0, 0};
    bool _centerOfMassSet = false;
    bool _isKinematic = false;
    bool _planar = true;
    bool _canSleep = false;
    Vector3 _pendingVelocity{0, 0, 0};
    Vector3 _pendingAngularVelocity{0, 0, 0};
    bool _velocityDirty = false, _angularDirty = false;
    Vector3 _force{0, 0, 0}, _torque{0, 0, 0};
    void* _body = nullptr;  // the world's body for this component (the world owns it)
};

}  // namespace bc
