#pragma once
// The collect effect of a pickup: one burst of sparks in the pickup's colour that removes
// itself once they have faded.
#include "engine/math/Math.h"
#include "engine/scene/ObjectTemplate.h"

namespace bc {

class CollectEffectTemplate final : public ObjectTemplate {
public:
    Color color = Color::Rgb(255, 214, 120);
    int burstCount = 12;
    float speed = 3.0f;
    float lifetime = 0.5f;  // of a spark; the object goes a little later

    GameObject& Build(Scene& scene, Transform* parent) const override;
};

}  // namespace bc
