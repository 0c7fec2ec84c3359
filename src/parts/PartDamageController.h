#pragma once
// The wear of one part: health from the part's durability at creation, reduced by the relative
// speed of every collision that reaches it, shown as a dent on the part's model, and reported
// through PartDestroyed whenever a hit leaves it at zero or below (there is no latch: listeners
// that want one report stop listening, as the vehicle assembly does).
//
// It lives with the part components, below the grid, because the part template puts it on
// every part object and the grid part listens to it; it needs nothing of the vehicle above.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace bc {

class CarPart;
class MeshDistortion;
struct Collision;

class PartDamageController final : public Component {
public:
    // Template side: set before the object wakes.
    void SetHealthScale(float scale) { _healthScale = scale; }
    void SetDistortScale(float scale) { _distortScale = scale; }
    void SetVisualDistort(MeshDistortion* distortion);

    float MaxHealth() const { return _maxHealth; }
    float Health() const { return _health; }
    float HealthScale() const { return _healthScale; }
    float DistortScale() const { return _distortScale; }
    // The dent force the last Hit set (0 before any).
    float DentForce() const { return _dentForce; }

    // One hit with its full effect: health, dent, destruction report and heavy haptics.
    void Hit(const Collision& collision);
    Event<>& PartDestroyed() { return _partDestroyed; }

    // Health is fixed here from the durability of the part's kind at this moment, so a later
    // upgrade changes only part objects made after it.
    void Awake() override;
    // A collision of the part's own body (a part that fell off): health only, no dent.
    void OnCollisionEnter(const Collision& collision) override;

private:
    void TakeDamage(const Collision& collision);
    void ReportIfDestroyed();

    float _maxHealth = 0;
    float _healthScale = 25.0f;
    float _distortScale = 0.35f;
    Ref<MeshDistortion> _visualDistort;  // on the part's model, owned by the part object
    Ref<CarPart> _carPart;
    float _health = 0;
    float _dentForce = 0;
    Event<> _partDestroyed;
};

}  // namespace bc
