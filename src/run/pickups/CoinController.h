#pragma once
// A coin: one more for the run's money.
#include "run/pickups/PickupController.h"

namespace bc {

class CoinController final : public PickupController {
protected:
    void FireCollectSignal(SignalBus& signalBus) override;
    HapticStrength Strength() const override { return HapticStrength::Light; }
};

}  // namespace bc
