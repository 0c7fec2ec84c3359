/*
 * Draws numbers from one shared generator, so results depend on the seed and the order of calls.
 */
#include "engine/core/Random.h"

namespace bc {

std::mt19937_64& Random::Engine()
{
    static std::mt19937_64 engine{0x5eedu};
    return engine;
}

void Random::InitState(std::uint64_t seed) { Engine().seed(seed); }

int Random::Range(int min, int max)
{
    if (max <= min) return min;
    // Both ends are included, hence max - 1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(Engine());
}

float Random::Range(float min, float max)
{
    if (max <= min) return min;
    std::uniform_real_distribution<float> d(min, max);
    return d(Engine());
}

float Random::value() { return Range(0.0f, 1.0f); }

}  // namespace bc
