#include "scenes/GameSceneBuilder.h"

#include <utility>

#include "composition/GameInstaller.h"
#include "composition/SettingsInstaller.h"
#include "composition/VehicleInstaller.h"
#include "grid/GarageCameraFraming.h"
#include "services/GridVisual.h"
#include "engine/di/SceneContext.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "scenes/TrackAndVehicle.h"
#include "scenes/levels/RunSceneryBuilder.h"
#include "scenes/lootbox/LootboxSceneBuilder.h"
#include "scenes/ui/GameScreensBuilder.h"
#include "scenes/ui/GarageScreenBuilder.h"
#include "sdk/GameManager.h"

namespace bc {
namespace {

// The world of the game is seen from the side: the track runs along +z, the camera stands at
// +x looking back along -x, so +z is screen right and +y screen up.
constexpr Vector3 CameraAnchorPosition{13.0f, 3.8f, 0.0f};
constexpr Vector3 GridPosition{0.0f, 3.6f, 0.0f};

Transform& MakeAnchor(Scene& scene, const char* name, Transform* parent, Vector3 position, Vector3 euler = {})
{
    Transform& t = scene.CreateGameObject(name, parent).transform();
    t.SetPosition(position);
    t.SetEulerAngles(euler);
    return t;
}

}  // namespace

void BuildGameScene(Scene& scene, GameContent& content, const GarageScreenFactory& garageScreen)
{
    GameObject& contextObject = scene.CreateGameObject("SceneContext");
    SceneContext& context = contextObject.AddComponent<SceneContext>();

    GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.backgroundColor = Color::Rgb(126, 192, 238);
    // Where the framing below puts it for a 16:9 window; it re-frames for every window size.
    cameraObject.transform().SetPosition(CameraAnchorPosition);
    cameraObject.transform().SetEulerAngles({0.0f, -90.0f, 0.0f});

    GameObject& lightObject = scene.CreateGameObject("Directional Light");
    lightObject.AddComponent<Light>().intensity = 1.0f;
    lightObject.transform().SetEulerAngles({50.0f, -120.0f, 0.0f});

    // A wall behind the garage grid, so the grid reads against a calm background; the track's
    // start is the garage floor.
    GameObject& wall = scene.CreateGameObject("GarageWall");
    wall.AddComponent<MeshRenderer>(MeshKind::Box, Color::Rgb(222, 214, 196));
    wall.transform().SetLocalScale({0.3f, 7.0f, 14.0f});
    wall.transform().SetPosition({-2.5f, 3.5f, 0.0f});

    // Garage: grid-local x runs along the track (world +z), grid-local y up, so the grid lies in
    // the plane the vehicle drives in and faces the camera.
    GameObject& garage = scene.CreateGameObject("Garage");
    GridVisual& gridVisual = garage.AddComponent<GridVisual>();
    Transform& grid = MakeAnchor(scene, "Grid", &garage.transform(), GridPosition, {0.0f, -90.0f, 0.0f});
    Transform& cameraAnchor = MakeAnchor(scene, "CameraAnchor", &garage.transform(), CameraAnchorPosition);
    // Oriented like the grid: a part made here keeps its pose when it moves under the grid.
    Transform& spawnPoint =
        MakeAnchor(scene, "SpawnPoint", &garage.transform(), GridPosition + Vector3(0, -1.0f, 4.0f), {0.0f, -90.0f, 0.0f});
    gridVisual.SetAnchors(&spawnPoint, &cameraAnchor, &grid);
    // The garage camera shows the grid in the part of the window the parts menu leaves free.
    if (const auto& gridSettings = content.settings.gridConstructor)
        cameraObject.AddComponent<GarageCameraFraming>().SetTargets(gridVisual, gridSettings->Rect(),
                                                                    gridSettings->CellSize());

    // The level and its track come from LevelSpawner as the scene is composed; the land and
    // sea around it, and the run camera, are placed here.
    VehicleWrapper& vehicle = BuildVehicleRoot(scene);
    BuildRunScenery(scene, content, vehicle);

    Transform& canvas = BuildGameScreens(scene);
    if (garageScreen) garageScreen(scene, content, canvas);
    else BuildGarageScreen(scene, content, canvas);

    // Reports every run to the analytics SDK and the publisher SDK's level reports.
    scene.CreateGameObject("GameManager").AddComponent<GameManager>();

    context.AddInstaller(std::make_unique<SettingsInstaller>(content.settings));
    context.AddInstaller(std::make_unique<GameInstaller>(gridVisual, vehicle));
    // The vehicle object's own installer (it binds nothing: the vehicle's services live in the
    // scene's container).
    context.AddInstaller(std::make_unique<VehicleInstaller>());
    context.Compose();
}

void RegisterGameScenes(SceneManager& scenes, GameContent& content, GarageScreenFactory garage)
{
    scenes.Register(GameSceneIndex, "Game", [&content, garage = std::move(garage)](Scene& scene) {
        BuildGameScene(scene, content, garage);
    });
    RegisterLootboxScene(scenes, content.lootboxes);
}

}  // namespace bc
