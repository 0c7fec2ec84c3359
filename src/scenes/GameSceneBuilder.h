#pragma once
// The game scene as a scene editor would hold it: the composition root, the cameras, the light,
// the run's scenery, and the garage anchors. Services then build the rest (LevelSpawner the
// level).
#include "scenes/GameContent.h"

namespace bc {

class Scene;
class SceneManager;

void BuildGameScene(Scene& scene, GameContent& content);
// Registers every scene of the game by build index. `content` must outlive the manager.
void RegisterGameScenes(SceneManager& scenes, GameContent& content);

}  // namespace bc
