/*
 * Plays the burst once, then adds up frame time until the lifetime is reached, even without a
 * particle system.
 */
#include "scenes/levels/EffectLifetime.h"

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

namespace bc {

void EffectLifetime::Start()
{
    if (ParticleSystem* particles = GetComponent<ParticleSystem>()) particles->Play();
}

void EffectLifetime::Update()
{
    _age += Time::deltaTime();
    if (_age >= lifetime) GameObject::Destroy(&gameObject());
}

}  // namespace bc
