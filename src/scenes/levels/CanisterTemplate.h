#pragma once
// A fuel canister: a red jerrycan with a cap and a pale band, standing upright.
#include "scenes/levels/PickupTemplate.h"

namespace bc {

class CanisterTemplate final : public PickupTemplate {
protected:
    const char* Name() const override { return "Canister"; }
    PickupController& AddController(GameObject& root) const override;
    void BuildModel(Scene& scene, Transform& model) const override;
};

}  // namespace bc
