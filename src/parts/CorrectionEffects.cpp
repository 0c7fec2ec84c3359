/*
 * Starts and stops a list of particle systems, resolving each reference anew on every call.
 */
#include "parts/CorrectionEffects.h"

#include "engine/render/ParticleSystem.h"

namespace bc {

void CorrectionEffects::SetEffects(const std::vector<ParticleSystem*>& effects)
{
    // Replaces the whole list; systems dropped from it are not stopped.
    _effects.assign(effects.begin(), effects.end());
}

void CorrectionEffects::Play()
{
    for (const Ref<ParticleSystem>& effect : _effects)
        if (ParticleSystem* system = effect.Get()) system->Play();
}

void CorrectionEffects::Stop()
{
    for (const Ref<ParticleSystem>& effect : _effects)
        if (ParticleSystem* system = effect.Get()) system->Stop();
}

}  // namespace bc
