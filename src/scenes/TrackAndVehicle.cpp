/*
 * Assembles the vehicle's root object in the scene, with one body and one track projector that the
 * wrapper and the angle corrector share by pointer, and a child particle system handed to the
 * collision handler.
 */
#include "scenes/TrackAndVehicle.h"

#include "grid/GameLayers.h"
#include "vehicle/VehicleWrapper.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/splines/TrackProjector.h"
#include "vehicle/CarAngleCorrector.h"
#include "vehicle/CollisionHandler.h"

namespace bc {

VehicleWrapper& BuildVehicleRoot(Scene& scene)
{
    GameObject& root = scene.CreateGameObject("Vehicle");
    root.SetLayer(GameLayers::Vehicle);
    // Switched off before the first component goes on, so none is added to an active object.
    root.SetActive(false);
    Rigidbody& body = root.AddComponent<Rigidbody>();
    TrackProjector& projector = root.AddComponent<TrackProjector>();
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
