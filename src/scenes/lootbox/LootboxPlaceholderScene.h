#pragma once
// The lootbox scene (build index 1) until the box opening arrives: a closed box under a light,
// a title and one collect button that advances the level and returns to the game scene.
namespace bc {

class Scene;
class SceneManager;

void BuildLootboxPlaceholderScene(Scene& scene);
void RegisterLootboxScene(SceneManager& scenes);

}  // namespace bc
