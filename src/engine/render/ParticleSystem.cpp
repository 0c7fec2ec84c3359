/*
 * Runs a pool of child spheres: Play and the emission rate feed Emit, which picks a slot and has
 * Show place its object at the emitter, and Update then moves, shrinks and fades it until its
 * lifetime ends. A finished particle's object is only deactivated and stays in its slot for the
 * next one.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"

namespace bc {
namespace {

// A direction spread evenly over the sphere, from the seeded source.
Vector3 RandomDirection()
{
    // Points are drawn in a cube and kept only inside the unit ball, since normalising the corners
    // too would favour the diagonals. About half pass, so eight misses in a row are rare and fall
    // back to straight up.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const Vector3 v{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
        const float lengthSq = glm::dot(v, v);
        if (lengthSq > 1e-4f && lengthSq <= 1.0f) return v / std::sqrt(lengthSq);
    }
    return {0, 1, 0};
}

}  // namespace

void ParticleSystem::Play()
{
    if (_isPlaying) return;
    _isPlaying = true;
    // Drops the fraction left from an earlier run, so each Play starts its emission count at zero.
    _emitDebt = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop() { _isPlaying = false; }

int ParticleSystem::aliveCount() const
{
    return static_cast<int>(std::count_if(_pool.begin(), _pool.end(), [](const Particle& p) { return p.alive && p.object; }));
}

void ParticleSystem::Emit(int count)
{
    count = std::clamp(count, 0, MaxParticles);
    for (int i = 0; i < count; ++i) {
        // A finished particle's slot first, then a new one, then the oldest in flight.
        auto slot = std::find_if(_pool.begin(), _pool.end(), [](const Particle& p) { return !p.alive; });
        if (slot == _pool.end() && _pool.size() < static_cast<std::size_t>(MaxParticles)) {
            _pool.emplace_back();
            slot = std::prev(_pool.end());
        }
        // Reached only when the pool is full and every slot is alive.
        if (slot == _pool.end())
            slot = std::max_element(_pool.begin(), _pool.end(), [](const Particle& a, const Particle& b) { return a.age < b.age; });
        Particle& particle = *slot;
        particle.velocity = RandomDirection() * startSpeed * Random::Range(0.5f, 1.0f);
        particle.age = 0;
        particle.alive = true;
        Show(particle);
    }
}

void ParticleSystem::Show(Particle& particle)
{
    GameObject* object = particle.object.Get();
    // The child may have been destroyed from outside, or be about to be, so the slot gets a new
    // object instead of reviving it.
    if (!object || object->destroyRequested()) {
        object = &scene().CreateGameObject("Particle", &transform());
        particle.renderer = &object->AddComponent<MeshRenderer>(MeshKind::Sphere, color);
        particle.object = object;
    }
    object->transform().SetLocalPosition({0, 0, 0});
    object->transform().SetLocalScale(Vector3(startSize));
    if (auto* renderer = particle.renderer.Get()) renderer->color = color;
    object->SetActive(true);
}

void ParticleSystem::Update()
{
    const float dt = Time::deltaTime();
    if (_isPlaying && emissionRate > 0 && lifetime > 0) {
        _emitDebt += emissionRate * dt;
        // At 50 per second and 0.016 s frames the debt goes 0.8, then 1.6: one particle is due and
        // 0.6 stays owed. The cap applies before the cast, which keeps a huge debt within int
        // range; the excess stays owed for later frames.
        const int due = static_cast<int>(std::min(_emitDebt, static_cast<float>(MaxParticles)));
        _emitDebt -= static_cast<float>(due);
        Emit(due);
    }
    for (Particle& particle : _pool) {
        if (!particle.alive) continue;
        GameObject* object = particle.object.Get();
        particle.age += dt;
        // Written as a negation so that a NaN lifetime also ends the particle. A zero lifetime
        // ends it here too, before the division below.
        if (!object || !(particle.age < lifetime)) {
            particle.alive = false;
            if (object) object->SetActive(false);
            continue;
        }
        // At age 0.1 of 0.4 this is 0.75, so a 0.15 sphere is drawn at 0.1125 with three quarters
        // of its alpha.
        const float left = 1.0f - particle.age / lifetime;
        Transform& t = object->transform();
        t.SetLocalPosition(t.localPosition() + particle.velocity * dt);
        t.SetLocalScale(Vector3(startSize * left));
        if (auto* renderer = particle.renderer.Get()) renderer->color = {color.r, color.g, color.b, color.a * left};
    }
}

}  // namespace bc
