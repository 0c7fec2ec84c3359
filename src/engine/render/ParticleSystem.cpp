#include "engine/render/ParticleSystem.h"

namespace bc {

void ParticleSystem::Play() { _isPlaying = true; }

void ParticleSystem::Stop() { _isPlaying = false; }

}  // namespace bc
