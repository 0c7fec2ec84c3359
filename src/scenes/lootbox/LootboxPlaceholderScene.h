#pragma once
// The lootbox scene (build index 1) until the box opening arrives: a closed box under a light,
// a title and one collect button that advances the level and returns to the game scene.
namespace bc {

class Scene;
class SceneManager;
struct LootboxesContent;

// With `boxes`, the scene grants box "SkinNumber" − 1 to the garage as it starts.
void BuildLootboxPlaceholderScene(Scene& scene, const LootboxesContent* boxes = nullptr);
void RegisterLootboxScene(SceneManager& scenes, const LootboxesContent* boxes = nullptr);

}  // namespace bc
