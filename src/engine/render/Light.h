#pragma once
// A directional light shining along its transform's +z.
#include "engine/core/GameObject.h"

namespace bc {

class Light final : public Component {
public:
    Color color{1, 1, 1, 1};
    float intensity = 1.0f;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace bc
