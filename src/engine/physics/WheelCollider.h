#pragma once
// A raycast wheel: a suspension ray from the wheel's centre down the driven body's -y, a spring
// and damper holding the body up, and forward/side friction at the contact. It drives whichever
// Rigidbody is its nearest parent, also after its part has fallen off as debris. Torques in
// newton-metres; the motor turns the wheel forward (+z of the body), the brake resists rolling.
// Disabled wheels do nothing (part templates keep them disabled until the vehicle is assembled).
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/physics/AttachedBodyCache.h"

namespace bc {

class Rigidbody;

class WheelCollider final : public Component {
public:
    float radius = 0.5f;
    float suspensionDistance = 0.2f;  // travel below the rest position
    float spring = 35000.0f;          // N per metre of compression
    float damper = 4500.0f;           // N per metre per second
    float forwardFriction = 1.0f;     // grip coefficients
    float sidewaysFriction = 1.0f;
    float wheelMass = 20.0f;
    int layerMask = ~0;               // what the suspension ray can stand on

    float motorTorque = 0;
    float brakeTorque = 0;

    bool isGrounded() const { return _grounded; }
    float rpm() const { return _rpm; }
    // Where the wheel's model should be: the contact-adjusted centre, and the wheel object's
    // rotation turned by the spin about the body's right-hand axis (the axle).
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    // The body this wheel drives now (its nearest parent body), or null. Asked every frame by
    // the wheel's pose and the driving; the answer is kept until an object is re-parented or
    // a body made or destroyed.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    AttachedBodyCache _attachedBody;
    bool _grounded = false;
    float _rpm = 0;
    float _spinDegrees = 0;
    float _compression = 0;  // metres, for the pose
    Vector3 _contactPoint{0, 0, 0};
};

}  // namespace bc
