#include "run/levels/Level.h"

#include "engine/core/Log.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/splines/SplineTracer.h"
#include "run/pickups/PickupController.h"

namespace bc {

namespace {

// Builds one pickup per placement as a child of `level`. A template whose root carries no
// pickup component is content gone wrong: the object stays, unplaced, and the log says why.
void BuildPickups(Transform& level, const ObjectTemplate* pickup, const std::vector<Vector2>& placements,
                  SignalBus& signalBus, SplineTrack& spline, const char* kind)
{
    if (placements.empty()) return;
    if (!pickup) {
        Log::Warn("Level '{}': {} placements but no {} template", level.gameObject().name(), placements.size(), kind);
        return;
    }
    for (const Vector2& placement : placements) {
        GameObject& object = Instantiate(*pickup, level);
        auto* controller = object.GetComponentInChildren<PickupController>(true);
        if (!controller) {
            Log::Error("Level '{}': the {} template '{}' has no pickup component", level.gameObject().name(), kind,
                       object.name());
            continue;
        }
        controller->Construct(signalBus, spline, placement.x, placement.y);
    }
}

}  // namespace

void Level::ConstructLevel(SignalBus& signalBus)
{
    _signalBus = &signalBus;
    SplineTrack* spline = _spline.Get();
    if (!spline) {
        // Nothing to place the pickups on; the spawner also finds no track to follow.
        Log::Error("Level '{}' has no track", gameObject().name());
        return;
    }
    // The level has just been placed: sampling now keeps the first physics step cheap.
    spline->RebuildSamples();
    BuildPickups(transform(), _coinObject, _coinPlacementsWithHeight, signalBus, *spline, "coin");
    BuildPickups(transform(), _batteryObject, _batteryPlacementsWithHeight, signalBus, *spline, "canister");
}

void Level::SetPlayer(SplineTracer& tracer) { tracer.SetTrack(_spline.Get()); }

}  // namespace bc
