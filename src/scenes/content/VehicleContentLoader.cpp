/*
 * Checks the vehicle JSON and places its wheel and centre of mass records in the settings. The
 * wheel values are gathered in a local record and stored only after all of them pass, so a bad one
 * leaves the wheel settings untouched. The offset is read afterwards, when the wheel settings have
 * already been replaced.
 */
#include "scenes/content/VehicleContentLoader.h"

#include "scenes/GameContent.h"

namespace bc {

using content::Node;

void VehicleContentLoader::Read(const content::Json& file, GameContent& out)
{
    const Node root(file, "");
    root.ExpectObject({"wheels", "centerOfMass"});
    const Node w = root.Member("wheels");
    w.ExpectObject({"motorTorque", "breakTorque", "maxSpeed", "fuelConsumption", "stuckTime", "stuckDeltaPos",
                    "groundedThresholdValue", "raycastLayers", "torqueBounds", "energyPerUnit"});
    WheelsController::Settings::Fields f;
    // An absent torque keeps the default of Fields, as energyPerUnit does below.
    if (w.Has("motorTorque")) f.motorTorque = w.Member("motorTorque").Number();
    if (w.Has("breakTorque")) f.breakTorque = w.Member("breakTorque").Number();
    f.maxSpeed = w.Member("maxSpeed").Positive();
    f.fuelConsumption = w.Member("fuelConsumption").NumberAtLeast(0);
    f.stuckTime = w.Member("stuckTime").NumberAtLeast(0);
    f.stuckDeltaPos = w.Member("stuckDeltaPos").NumberAtLeast(0);
    f.groundedThresholdValue = w.Member("groundedThresholdValue").Positive();
    // Starts with no layers, so only those listed count. Layers 0 and 3 give 1 | 8 = 9, and a
    // repeated layer changes nothing.
    f.raycastLayerMask = 0;
    for (const Node& layer : w.Member("raycastLayers").NonEmptyElements("layer")) {
        const int n = layer.Integer();
        if (n < 0 || n > 31) layer.Fail("a layer is a whole number from 0 to 31");
        f.raycastLayerMask |= 1 << n;
    }
    f.torqueBounds = w.Member("torqueBounds").Vec2();
    // Equal bounds pass.
    if (f.torqueBounds.x > f.torqueBounds.y) w.Member("torqueBounds").Fail("the lower bound is above the upper one");
    if (w.Has("energyPerUnit")) f.energyPerUnit = w.Member("energyPerUnit").Number();
    out.settings.wheelsController.emplace(f);

    const Node com = root.Member("centerOfMass");
    com.ExpectObject({"offset"});
    out.settings.centerOfMassFixer.emplace(com.Member("offset").Vec3());
}

}  // namespace bc
