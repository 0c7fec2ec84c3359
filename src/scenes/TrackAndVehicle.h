#pragma once
// The vehicle root of the game scene. Its track projector gets the level's track from
// LevelSpawner when the scene is composed (the level is chosen then).
namespace bc {

class Scene;
class VehicleWrapper;

// Inactive until the vehicle is assembled.
VehicleWrapper& BuildVehicleRoot(Scene& scene);

}  // namespace bc
