#pragma once
// The game scene as a scene editor would hold it: the composition root, the cameras, the light,
// the run's scenery, and the garage anchors. Services then build the rest (LevelSpawner the
// level).
#include <functional>

#include "scenes/GameContent.h"

namespace bc {

class Scene;
class SceneManager;
class Transform;

// Builds the garage screen under the game's UI canvas. Empty means the game's own
// (BuildGarageScreen); a test that needs a garage of its own making passes one here.
using GarageScreenFactory = std::function<void(Scene& scene, GameContent& content, Transform& canvas)>;

void BuildGameScene(Scene& scene, GameContent& content, const GarageScreenFactory& garageScreen = {});
// Registers every scene of the game by build index. `content` must outlive the manager.
void RegisterGameScenes(SceneManager& scenes, GameContent& content, GarageScreenFactory garage = {});

}  // namespace bc
