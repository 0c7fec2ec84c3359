#pragma once
// A particle emitter that can be started and stopped. Only its playing state exists so far:
// drawing particles comes later, with the renderer's effects pass.
#include "engine/core/GameObject.h"

namespace bc {

class ParticleSystem final : public Component {
public:
    // Starting a playing system (or stopping a stopped one) changes nothing.
    void Play();
    void Stop();
    bool isPlaying() const { return _isPlaying; }

private:
    bool _isPlaying = false;
};

}  // namespace bc
