#pragma once
// The main part's correction effects: a set of particle systems started and stopped together.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "parts/ICorrectionEffects.h"

namespace bc {

class ParticleSystem;

class CorrectionEffects final : public Component, public ICorrectionEffects {
public:
    // The systems are usually children of the main part; a system destroyed since (with a
    // part broken off) is skipped.
    void SetEffects(const std::vector<ParticleSystem*>& effects);
    const std::vector<Ref<ParticleSystem>>& Effects() const { return _effects; }

    // Start, then stop, every system in array order.
    void Play() override;
    void Stop() override;

private:
    std::vector<Ref<ParticleSystem>> _effects;
};

}  // namespace bc
