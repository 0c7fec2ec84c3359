#pragma once
// The lootbox scene (build index 1): a box built from primitives drops under a light and
// opens, the granted parts fly out as their own models and land in a row with their names,
// a random box shows its pool's odds, and the collect button advances the level and returns
// to the game scene. Everything it shows comes from lootboxes.json.
//
// Registered with a preparer: a background load works out the scene's plan (LootboxScenePlan)
// off the main thread while the win screen fades, and activation only makes the objects.
namespace bc {

class Scene;
class SceneManager;
struct LootboxesContent;
struct LootboxScenePlan;

void BuildLootboxScene(Scene& scene, const LootboxesContent& boxes, const LootboxScenePlan& plan);
// The same with the plan made in line.
void BuildLootboxScene(Scene& scene, const LootboxesContent& boxes);
void RegisterLootboxScene(SceneManager& scenes, const LootboxesContent& boxes);

}  // namespace bc
