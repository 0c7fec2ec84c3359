#include "scenes/lootbox/LootboxPlaceholderScene.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "lootbox/LootboxSceneManager.h"
#include "run/scenes/SceneLoader.h"
#include "scenes/GameContent.h"
#include "scenes/ui/UiKit.h"
#include "scenes/ui/UiNames.h"

namespace bc {
namespace {

using namespace UiKit;

void Box(Scene& scene, const char* name, Transform* parent, Vector3 position, Vector3 scale, Color color)
{
    GameObject& object = scene.CreateGameObject(name, parent);
    object.AddComponent<MeshRenderer>(MeshKind::Box, color);
    object.transform().SetLocalPosition(position);
    object.transform().SetLocalScale(scale);
}

}  // namespace

void BuildLootboxPlaceholderScene(Scene& scene, const LootboxesContent* boxes)
{
    Scene::BuildScope build(scene);

    GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = 45.0f;
    camera.backgroundColor = Color::Rgb(58, 44, 96);
    // Far enough back that the chest sits just above the middle, clear of the title band above
    // and the collect button below, in portrait and landscape alike.
    cameraObject.transform().SetPosition({0.0f, 2.6f, -8.5f});
    cameraObject.transform().SetEulerAngles({14.0f, 0.0f, 0.0f});

    GameObject& lightObject = scene.CreateGameObject("Directional Light");
    lightObject.AddComponent<Light>().intensity = 1.1f;
    lightObject.transform().SetEulerAngles({45.0f, 30.0f, 0.0f});

    GameObject& floor = scene.CreateGameObject("Floor");
    floor.AddComponent<MeshRenderer>(MeshKind::Plane, Color::Rgb(84, 66, 130));
    floor.transform().SetLocalScale({80.0f, 1.0f, 80.0f});

    // A wooden chest: body, a lid a little wider, and a gold band and clasp across the front.
    GameObject& chest = scene.CreateGameObject("Lootbox");
    chest.transform().SetPosition({0.0f, 0.0f, 0.0f});
    chest.transform().SetEulerAngles({0.0f, -20.0f, 0.0f});
    Transform* c = &chest.transform();
    Box(scene, "LootboxBody", c, {0, 0.6f, 0}, {2.0f, 1.2f, 1.3f}, Color::Rgb(168, 104, 52));
    Box(scene, "LootboxLid", c, {0, 1.35f, 0}, {2.1f, 0.4f, 1.4f}, Color::Rgb(140, 84, 40));
    Box(scene, "LootboxBand", c, {0, 0.8f, 0}, {2.14f, 0.16f, 1.44f}, Palette::Coin);
    Box(scene, "LootboxClasp", c, {0, 1.1f, -0.72f}, {0.3f, 0.4f, 0.08f}, Palette::Coin);

    Canvas& canvas = MakeCanvas(scene, UiNames::Canvas);
    Transform* root = &canvas.transform();
    Image& band = TopBand(scene, "LootboxTitleBand", root, 250, Palette::InkSoft);
    Label(scene, "LootboxTitle", &band.transform(), Stretch(), "New parts unlocked!", 76, Palette::Primary);
    Button& collect = MakeButton(scene, UiNames::CollectButton, root, At({0.5f, 0}, {0, 180}, {620, 190}), "Collect", 100,
                                 Palette::Go, Palette::TextLight);
    // The lootbox is the reward for a won level: collecting it moves the player on, as next
    // does on an ordinary win.
    if (!boxes) {
        collect.onClick.Subscribe(
            Delegate<void()>::Function([] { SceneLoader::LoadNextLevel(GameSceneIndex); }, nullptr, &collect));
        return;
    }
    LootboxSceneManager& manager = scene.CreateGameObject("LootboxSceneManager").AddComponent<LootboxSceneManager>();
    std::vector<LootboxContent> configured;
    for (const auto& box : boxes->boxes) configured.emplace_back(box);
    manager.SetLootboxes(std::move(configured));
    manager.SetAllItems(boxes->randomPool);
    manager.SetItemsPerRandomShuffle(boxes->itemsPerRandomShuffle);
    manager.SetCollectButton(&collect);
}

void RegisterLootboxScene(SceneManager& scenes, const LootboxesContent* boxes)
{
    scenes.Register(LootboxSceneIndex, "Lootbox", [boxes](Scene& scene) { BuildLootboxPlaceholderScene(scene, boxes); });
}

}  // namespace bc
