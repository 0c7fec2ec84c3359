#include "scenes/TrackAndVehicle.h"

#include "composition/views/GameLayers.h"
#include "composition/views/VehicleWrapper.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/splines/SplineTrack.h"
#include "engine/splines/TrackMeshBuilder.h"
#include "engine/splines/TrackProjector.h"
#include "scenes/GameContent.h"
#include "vehicle/CarAngleCorrector.h"
#include "vehicle/CollisionHandler.h"

namespace bc {

SplineTrack& BuildTrack(Scene& scene, const TrackContent& content)
{
    GameObject& object = scene.CreateGameObject("Track");
    object.SetLayer(GameLayers::Track);
    SplineTrack& track = object.AddComponent<SplineTrack>();
    std::vector<Vector3> points;
    for (Vector2 p : content.points) points.emplace_back(0.0f, p.y, p.x);
    track.SetPoints(std::move(points));
    MeshCollider& ground = object.AddComponent<MeshCollider>();
    ground.mesh = TrackMeshBuilder::Build(track, content.width, content.thickness);
    BuildTrackVisual(track, content.width, content.thickness, content.top, content.side);
    return track;
}

VehicleWrapper& BuildVehicleRoot(Scene& scene, SplineTrack& track)
{
    GameObject& root = scene.CreateGameObject("Vehicle");
    root.SetLayer(GameLayers::Vehicle);
    root.SetActive(false);
    Rigidbody& body = root.AddComponent<Rigidbody>();
    TrackProjector& projector = root.AddComponent<TrackProjector>();
    projector.SetTrack(&track);
    VehicleWrapper& wrapper = root.AddComponent<VehicleWrapper>();
    wrapper.SetParts(&body, &projector);
    root.AddComponent<CarAngleCorrector>().SetParts(&body, &projector);
    ParticleSystem& contactFx = scene.CreateGameObject("ContactFX", &root.transform()).AddComponent<ParticleSystem>();
    contactFx.color = Color::Rgb(255, 214, 120);
    // Injected with the signal bus when the scene is composed.
    root.AddComponent<CollisionHandler>().SetContactFX(&contactFx);
    return wrapper;
}

}  // namespace bc
