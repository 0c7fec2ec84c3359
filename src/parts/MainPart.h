#pragma once
// The vehicle component of the main part (the cabin): a CarPart that also carries the effects
// played while the vehicle's attitude is corrected in the air.
#include "engine/core/Ref.h"
#include "parts/CarPart.h"
#include "parts/CorrectionEffects.h"

namespace bc {

class MainPart final : public CarPart {
public:
    // Null when the template has none or they have been destroyed.
    bc::CorrectionEffects* CorrectionEffects() const { return _effects.Get(); }
    void SetCorrectionEffects(bc::CorrectionEffects* effects);

private:
    Ref<bc::CorrectionEffects> _effects;
};

}  // namespace bc
