#pragma once
// The stats of one upgrade level of a part kind.
#include <cstdint>

namespace bc {

class CarPartStats {
public:
    CarPartStats() = default;
    CarPartStats(float weight, float durability, float power, float energy, std::int32_t cost)
        : _weight(weight), _durability(durability), _power(power), _energy(energy), _cost(cost)
    {
    }
    float Weight() const { return _weight; }
    float Durability() const { return _durability; }
    float Power() const { return _power; }
    float Energy() const { return _energy; }
    // Money paid to reach this level from the one below; unused for level 0.
    std::int32_t Cost() const { return _cost; }

private:
    float _weight = 0;
    float _durability = 0;
    float _power = 0;
    float _energy = 0;
    std::int32_t _cost = 0;
};

}  // namespace bc
