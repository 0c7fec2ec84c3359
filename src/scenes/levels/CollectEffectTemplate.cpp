/*
 * Builds an object with a configured particle burst and an EffectLifetime, which plays the burst
 * and later removes the object.
 */
#include "scenes/levels/CollectEffectTemplate.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "scenes/levels/EffectLifetime.h"

namespace bc {

GameObject& CollectEffectTemplate::Build(Scene& scene, Transform* parent) const
{
    GameObject& root = scene.CreateGameObject("CollectFX", parent);
    ParticleSystem& particles = root.AddComponent<ParticleSystem>();
    particles.burstCount = burstCount;
    particles.startSpeed = speed;
    particles.lifetime = lifetime;
    particles.startSize = 0.18f;
    particles.color = color;
    // The margin keeps the object past its last spark: 0.5 becomes 0.7 seconds by default.
    root.AddComponent<EffectLifetime>().lifetime = lifetime + 0.2f;
    return root;
}

}  // namespace bc
