#pragma once
// The gauges of the run display, built into the game screen's contents (so they show with it)
// with the controllers that drive them: the speedometer with its speed needle (bottom-left),
// the fuel gauge with its energy needle, energy bar and low-energy flash (bottom-right), and
// the track progress strip with its marker (top centre, between the level and reset chips).
// The lower corners lie over the sea below the track in either orientation, so the dials
// never cover the vehicle.
namespace bc {

class Scene;
class Transform;
class UIElement;

struct HudGauges {
    UIElement* speedometer = nullptr;  // the widget the game screen shakes on damage
    UIElement* fuelGauge = nullptr;
    UIElement* trackProgress = nullptr;
};

HudGauges BuildHudGauges(Scene& scene, Transform* contents);

}  // namespace bc
