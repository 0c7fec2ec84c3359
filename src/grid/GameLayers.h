#pragma once
// Physics layers of the game scene (GameObject::layer). Wheels and the ground ray stand only on
// the track; vehicle parts are on their own layer so nothing of the vehicle counts as ground.
namespace bc::GameLayers {

inline constexpr int Default = 0;
inline constexpr int Track = 8;
inline constexpr int Vehicle = 9;

}  // namespace bc::GameLayers
