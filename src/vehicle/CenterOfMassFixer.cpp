#include "vehicle/CenterOfMassFixer.h"

#include <cmath>

#include "vehicle/VehicleWrapper.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "grid/GridPart.h"
#include "parts/CarPart.h"
#include "parts/PartInfo.h"

namespace bc {

CenterOfMassFixer::CenterOfMassFixer(const Settings& settings, VehicleWrapper& vehicle)
    : _settings(settings), _mainRb(vehicle.VehicleRigidbody())
{
}

void CenterOfMassFixer::SetRigidbody(Rigidbody* mainRigidbody) { _mainRb = mainRigidbody; }

void CenterOfMassFixer::AddPart(CarPart& part) { _parts.emplace_back(&part); }

void CenterOfMassFixer::SetNewCenterOfMass()
{
    Rigidbody* body = _mainRb.Get();
    if (!body) return;
    float sx = 0, sy = 0, sz = 0, w = 0;
    for (const Ref<CarPart>& ref : _parts) {
        const CarPart* part = ref.Get();
        if (!part || !part->HasInfo()) continue;
        const float weight = part->Info().Weight();
        // The position that counts is the grid part's under the vehicle root, wherever the
        // vehicle component sits inside it.
        const GridPart* gridPart = part->gameObject().GetComponentInParent<GridPart>();
        const Vector3 p = gridPart ? gridPart->transform().localPosition() : part->transform().localPosition();
        sx += weight * p.x;
        sy += weight * p.y;
        sz += weight * p.z;
        w += weight;
    }
    // Dividing by no weight would write NaN into the body, which the solver spreads to the
    // whole world. Keep the centre it has and give it a small mass instead.
    if (!(w > 0.0f) || !std::isfinite(w)) {
        Log::Warn("vehicle parts weigh {} in total; keeping the centre of mass, mass {}", w, MinimumMass);
        body->SetMass(MinimumMass);
        return;
    }
    const Vector3 offset = _settings.Offset();
    body->SetCenterOfMass(Vector3(sx / w + offset.x, sy / w + offset.y, sz / w + offset.z));
    body->SetMass(w * 100.0f);
}

}  // namespace bc
