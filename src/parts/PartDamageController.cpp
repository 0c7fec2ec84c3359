#include "parts/PartDamageController.h"

#include <cmath>

#include "engine/math/Math.h"
#include "engine/physics/Collision.h"
#include "engine/platform/Haptics.h"
#include "engine/render/MeshDistortion.h"
#include "parts/CarPart.h"
#include "parts/PartInfo.h"

namespace bc {

void PartDamageController::SetVisualDistort(MeshDistortion* distortion) { _visualDistort = distortion; }

void PartDamageController::Awake()
{
    _carPart = GetComponent<CarPart>();
    const CarPart* carPart = _carPart.Get();
    const float durability = carPart && carPart->HasInfo() ? carPart->Info().Durability() : 0.0f;
    _maxHealth = _health = durability * _healthScale;
}

void PartDamageController::TakeDamage(const Collision& collision)
{
    const float speed = glm::length(collision.relativeVelocity);
    // A broken contact report must not turn the health into NaN: a NaN never compares <= 0,
    // so the part could then never be destroyed.
    if (std::isfinite(speed)) _health -= speed;
}

void PartDamageController::Hit(const Collision& collision)
{
    TakeDamage(collision);
    // A part without health to lose (durability 0) is as dented as a part can get.
    const float worn = _maxHealth > 0 ? Math::Clamp01(1.0f - _health / _maxHealth) : 1.0f;
    _dentForce = worn * _distortScale;
    // A model may come without a distortion set-up; the hit still counts.
    if (MeshDistortion* distortion = _visualDistort.Get(); distortion && !distortion->entries.empty()) {
        MeshDistortion::Entry& entry = distortion->entries.front();
        entry.enabled = true;
        entry.force = _dentForce;
        distortion->Refresh();
    }
    ReportIfDestroyed();
}

void PartDamageController::OnCollisionEnter(const Collision& collision)
{
    TakeDamage(collision);
    ReportIfDestroyed();
}

void PartDamageController::ReportIfDestroyed()
{
    if (_health > 0) return;
    _partDestroyed.Raise("PartDamageController.PartDestroyed");
    Haptics::Play(HapticStrength::Heavy);
}

}  // namespace bc
