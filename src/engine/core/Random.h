#pragma once
// Seeded random numbers. One process-wide source that --seed sets, so a run is repeatable.
#include <cstdint>
#include <random>

namespace bc {

class Random {
public:
    static void InitState(std::uint64_t seed);
    // [min, max) for ints, [min, max] for floats, like the engine the game was designed for.
    static int Range(int min, int max);
    static float Range(float min, float max);
    static float value();

private:
    static std::mt19937_64& Engine();
};

}  // namespace bc
