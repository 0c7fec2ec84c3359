/*
 * Passes the first contact of each collision start to the struck collider's damage component, then
 * plays the feedback. The feedback follows even when the struck object has no damage component.
 */
#include "vehicle/CollisionHandler.h"

#include "messaging/GameSignals.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/platform/Haptics.h"
#include "engine/render/ParticleSystem.h"
#include "parts/PartDamageController.h"

namespace bc {

void CollisionHandler::Construct(DiContainer& container) { _signalBus = &container.Resolve<SignalBus>(); }

void CollisionHandler::SetContactFX(ParticleSystem* contactFX) { _contactFX = contactFX; }

void CollisionHandler::CalculateHit(const Collision& collision, const ContactPoint& contactPoint)
{
    const Collider* struck = contactPoint.thisCollider.Get();
    if (!struck) return;
    if (PartDamageController* damage = struck->GetComponent<PartDamageController>()) damage->Hit(collision);
}

void CollisionHandler::PlayEffect(const Vector3& contactPoint)
{
    if (ParticleSystem* effect = _contactFX.Get()) {
        effect->Stop();
        // The effect is a child of the vehicle, so the world contact point must become local to
        // the root. Stopping before the move ends an earlier burst before the new one plays.
        effect->transform().SetLocalPosition(transform().InverseTransformPoint(contactPoint));
        effect->Play();
    }
    Haptics::Play(HapticStrength::Medium);
    // The bus stays null until a Construct has run; the particles and the haptic pulse work
    // without it.
    if (_signalBus) _signalBus->Fire<GameSignals::VehicleDamagedEvent>();
}

void CollisionHandler::OnCollisionEnter(const Collision& collision)
{
    if (collision.contacts.empty()) return;
    // Copied: the hit may rebuild the vehicle, and the contact must not depend on what that
    // does to the collision's storage.
    const ContactPoint contact = collision.contacts.front();
    CalculateHit(collision, contact);
    PlayEffect(contact.point);
}

}  // namespace bc
