#pragma once
// Plays the particle burst on its object once it starts and destroys the object when the
// sparks have faded: a collect effect is left at the scene root and must not pile up there.
// Counts scaled time, like the particles, so a stopped clock keeps both frozen.
#include "engine/core/GameObject.h"

namespace bc {

class EffectLifetime final : public Component {
public:
    float lifetime = 1.0f;  // seconds of scaled time

    void Start() override;
    void Update() override;

private:
    float _age = 0;
};

}  // namespace bc
