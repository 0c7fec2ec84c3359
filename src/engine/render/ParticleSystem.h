#pragma once
// A particle emitter that can be started and stopped. Playing throws out a burst of small
// spheres from the emitter (and, with an emission rate, more while it plays); each flies
// outward, shrinks and fades over its lifetime. Stopping ends the emission only: particles in
// flight live out their time. The spheres are a small pool of child objects, so they follow
// the emitter as it moves and cost nothing once they are gone. Directions come from bc::Random,
// so a seeded run shows the same sparks.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace bc {

class MeshRenderer;

class ParticleSystem final : public Component {
public:
    static constexpr int MaxParticles = 24;  // the pool; beyond it the oldest particle is reused

    // Set before Play; read as the particles are made.
    int burstCount = 8;          // particles thrown out by Play
    float emissionRate = 0.0f;   // further particles per second while playing
    float lifetime = 0.4f;       // seconds of scaled time
    float startSpeed = 2.0f;     // world units per second; each particle gets 50–100 % of it
    float startSize = 0.15f;     // diameter at birth
    Color color = Color::Rgb(255, 214, 120);

    // Starting a playing system (or stopping a stopped one) changes nothing.
    void Play();
    void Stop();
    bool isPlaying() const { return _isPlaying; }
    int aliveCount() const;

    void Update() override;

private:
    struct Particle {
        Ref<GameObject> object;
        Ref<MeshRenderer> renderer;  // on `object`, made with it: not looked up every frame
        Vector3 velocity{0, 0, 0};  // emitter-local units per second
        float age = 0;
        bool alive = false;
    };
    void Emit(int count);
    void Show(Particle& particle);

    std::vector<Particle> _pool;
    float _emitDebt = 0;      // fraction of a particle owed by the emission rate
    bool _isPlaying = false;
};

}  // namespace bc
