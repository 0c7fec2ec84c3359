#pragma once
// Rocks the wave pieces about their local y, between two borders and back, forever.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace bc {

class OceanWavesEffect final : public Component {
public:
    void SetWaves(std::vector<Transform*> waves, float rotateTime, Vector2 rotationBorders);  // scene builder side
    void Awake() override;

private:
    std::vector<Ref<Transform>> _wavesTransfrom;
    float _rotateTime = 1.0f;
    Vector2 _rotationBorders{0, 0};
};

}  // namespace bc
