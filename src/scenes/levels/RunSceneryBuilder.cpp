#include "scenes/levels/RunSceneryBuilder.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "vehicle/VehicleWrapper.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "run/levels/CameraSwitcher.h"
#include "run/levels/EnvironmentSpawner.h"
#include "run/levels/OceanWavesEffect.h"
#include "run/levels/PlayerFollowerObject.h"
#include "scenes/GameContent.h"
#include "scenes/levels/ScenePieces.h"

namespace bc {
namespace {

// The sea's surface: below the land and the track's underside, above the floors that catch a
// vehicle falling into a gap, so a fall ends under water.
constexpr float SeaLevel = -1.6f;
// The still water's plane, a little under the sea level.
constexpr float WaterBelowSeaLevel = 0.05f;

// The run camera in the follower's space (the follower faces along the track): beside the track
// at the camera's side, a little above, and ahead of the vehicle, so the vehicle sits left of
// the centre and the screen's right half shows the track coming up.
constexpr Vector3 RunCameraOffset{14.0f, 2.6f, 4.5f};
constexpr Vector3 RunCameraAngles{8.0f, -90.0f, 0.0f};
// What 50 degrees up and down show across a 16:9 screen: a phone held upright sees the same
// stretch of track, with more sky and sea above and below.
constexpr float RunCameraMinWidthOfView = 79.0f;

void BuildOcean(Scene& scene, const GameContent& content)
{
    float end = 100.0f;
    for (const LevelTemplate& level : content.levels) end = std::max(end, level.points.back().x);
    const float start = -60.0f, length = end + 120.0f - start;

    GameObject& ocean = scene.CreateGameObject("Ocean");
    ocean.transform().SetPosition({0.0f, SeaLevel, 0.0f});
    Transform& t = ocean.transform();
    // The still water reaching to the horizon, and over it the bands of waves that rock.
    AddPiece(scene, t, MeshKind::Plane, {0.0f, -WaterBelowSeaLevel, start + 0.5f * length}, {0, 0, 0}, {240.0f, 1.0f, length},
             content.ocean.color, "Water");
    std::vector<Transform*> waves;
    const Color crest{content.ocean.color.r * 1.12f, content.ocean.color.g * 1.1f, content.ocean.color.b * 1.06f, 1.0f};
    const float bands[] = {3.5f, 8.0f, 14.0f, 22.0f, -2.5f};
    for (float x : bands) {
        Transform& wave = AddPiece(scene, t, MeshKind::Box, {x, 0.0f, start + 0.5f * length}, {0, 0, 0},
                                   {2.2f, 0.12f, length}, crest, "Wave");
        waves.push_back(&wave);
    }
    ocean.AddComponent<OceanWavesEffect>().SetWaves(std::move(waves), content.ocean.rotateTime, content.ocean.rotationBorders);
}

}  // namespace

void BuildRunScenery(Scene& scene, GameContent& content, VehicleWrapper& vehicle)
{
    // The tiles' hills sink into the sea: where the water is opaque, nothing under it shows from
    // above, so the renderer may leave that out. Set before the spawner lays the tiles.
    const float seaSurface = content.ocean.color.a >= 1.0f ? SeaLevel - WaterBelowSeaLevel : -std::numeric_limits<float>::infinity();
    for (EnvironmentTemplate& tile : content.environments) tile.seaSurface = seaSurface;
    GameObject& environment = scene.CreateGameObject("Environment");
    environment.AddComponent<EnvironmentSpawner>().SetFields(content.environment);

    BuildOcean(scene, content);

    GameObject& rig = scene.CreateGameObject("RunCameraRig");
    rig.AddComponent<PlayerFollowerObject>().SetTargets(&vehicle.transform(), vehicle.SplineProjector());
    GameObject& runCamera = scene.CreateGameObject("Run Camera", &rig.transform());
    // Both cameras carry the main tag: the main camera is the enabled one, so the mapping of
    // the pointer follows the switch.
    runCamera.SetTag("MainCamera");
    Camera& camera = runCamera.AddComponent<Camera>();
    camera.fieldOfView = 50.0f;
    camera.minHorizontalFieldOfView = RunCameraMinWidthOfView;
    camera.backgroundColor = Color::Rgb(126, 192, 238);
    runCamera.transform().SetLocalPosition(RunCameraOffset);
    runCamera.transform().SetLocalEulerAngles(RunCameraAngles);
    runCamera.SetActive(false);

    GameObject* garageCamera = scene.Find("Main Camera");
    if (!garageCamera) Log::Error("BuildRunScenery: no \"Main Camera\" to switch from");
    scene.CreateGameObject("CameraSwitcher").AddComponent<CameraSwitcher>().SetCameras(garageCamera, &runCamera);
}

}  // namespace bc
