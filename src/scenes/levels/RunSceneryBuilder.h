#pragma once
// The run's side of the game scene, as a scene editor would hold it: the environment tiles
// behind the track, the sea around it, the follower that carries the run camera along with the
// vehicle, and the switch from the garage camera ("Main Camera") to the run camera when the
// vehicle is ready. The level itself is built by LevelSpawner when the scene is composed.
namespace bc {

class Scene;
class VehicleWrapper;
struct GameContent;

void BuildRunScenery(Scene& scene, GameContent& content, VehicleWrapper& vehicle);

}  // namespace bc
