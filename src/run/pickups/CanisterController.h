#pragma once
// A fuel canister: fills the tank (the wheels controller listens), even when it is full.
#include "run/pickups/PickupController.h"

namespace bc {

class CanisterController final : public PickupController {
protected:
    void FireCollectSignal(SignalBus& signalBus) override;
    HapticStrength Strength() const override { return HapticStrength::Medium; }
};

}  // namespace bc
