#pragma once
// A coin: a gold disc facing the camera, on edge like a wheel, with a brighter face.
#include "scenes/levels/PickupTemplate.h"

namespace bc {

class CoinTemplate final : public PickupTemplate {
protected:
    const char* Name() const override { return "Coin"; }
    PickupController& AddController(GameObject& root) const override;
    void BuildModel(Scene& scene, Transform& model) const override;
};

}  // namespace bc
