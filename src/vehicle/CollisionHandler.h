#pragma once
// On the vehicle root: every collision start of the assembled vehicle damages the part whose
// collider was struck, and plays the contact feedback (a particle burst at the contact, a
// medium haptic pulse, the HUD's damage signal). Collisions arrive after the physics step, so
// what a hit sets off (a destroyed part, the vehicle rebuilt, new debris bodies) never changes
// the world while it steps.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/math/Math.h"

namespace bc {

class ParticleSystem;
class SignalBus;
struct Collision;
struct ContactPoint;

class CollisionHandler final : public Component, public IInjectable {
public:
    void Construct(DiContainer& container) override;
    void Construct(SignalBus& signalBus) { _signalBus = &signalBus; }
    // Scene side: the contact effect, a child of the vehicle.
    void SetContactFX(ParticleSystem* contactFX);

    // Forwards the hit to the damage component of the struck collider's object, if it has one.
    static void CalculateHit(const Collision& collision, const ContactPoint& contactPoint);
    void PlayEffect(const Vector3& contactPoint);

    // A collision without a contact point names no struck part and no place: it is ignored.
    void OnCollisionEnter(const Collision& collision) override;

private:
    Ref<ParticleSystem> _contactFX;
    SignalBus* _signalBus = nullptr;  // the scene's bus; lives as long as the scene
};

}  // namespace bc
