#pragma once
// The gauges of the run display, built into the game screen's contents (so they show with it)
// with the controllers that drive them: the speedometer with its speed needle (bottom-left),
// the fuel gauge with its energy needle, energy bar and low-energy flash (bottom-right), and
// the track progress strip with its marker (top centre, between the level and reset chips).
// The run camera keeps the vehicle in the upper middle of the screen in either orientation,
// with the sea below the track, which is where the dials go.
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
