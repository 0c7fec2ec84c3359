#include "scenes/ui/HudBuilder.h"

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "scenes/ui/DiscFigure.h"
#include "scenes/ui/UiKit.h"
#include "screens/FuelArrowController.h"
#include "screens/FuelBarController.h"
#include "screens/ProgressBarController.h"
#include "screens/SpeedArrowController.h"

namespace bc {
namespace {

using namespace UiKit;

constexpr Vector2 Centre{0.5f, 0.5f}, Top{0.5f, 1}, Bottom{0.5f, 0}, BottomLeft{0, 0}, BottomRight{1, 0};
constexpr float DialSize = 280.0f;

// Needle angles in degrees, counter-clockwise from pointing right. The speed needle sweeps
// from lower left over the top to lower right; the energy needle from left (empty) to right.
constexpr Vector2 SpeedBorders{210.0f, -30.0f};
constexpr Vector2 FuelBorders{160.0f, 20.0f};

// A needle at the centre of `dial`, resting at `angle`: a row of discs from the hub outwards.
Transform& Needle(Scene& scene, const std::string& name, Transform* dial, Color color, float angle)
{
    UIElement& node = Node(scene, name, dial, At(Centre, {0, 0}, {0, 0}));
    node.transform().SetEulerAngles({0, 0, angle});
    constexpr int Discs = 17;
    constexpr float HubWidth = 30.0f, TipWidth = 12.0f, Length = 100.0f;
    std::vector<Image*> discs;
    for (int i = 0; i < Discs; ++i) {
        const float width = HubWidth + (TipWidth - HubWidth) * static_cast<float>(i) / (Discs - 1);
        discs.push_back(&Panel(scene, name + "Disc" + std::to_string(i), &node.transform(),
                               At(Centre, {0, 0}, {width, width}), color, Look::Round));
    }
    node.gameObject().AddComponent<DiscFigure>().AddRow(discs, Length);
    return node.transform();
}

// A round dial face on `parent`; the caption sits in its lower part, under the needle's sweep.
Transform& Dial(Scene& scene, const std::string& name, UIElement& root, const char* caption)
{
    Image& dial = Panel(scene, name + "Dial", &root.transform(), Stretch(), Palette::InkSoft, Look::Round);
    Panel(scene, name + "Face", &dial.transform(), Stretch(14), Color::Rgb(36, 46, 66, 0.9f), Look::Round);
    Label(scene, name + "Unit", &dial.transform(), At(Bottom, {0, 44}, {140, 44}), caption, 36, Palette::TextMuted);
    return dial.transform();
}

void Hub(Scene& scene, const std::string& name, Transform* dial)
{
    // Made after the needle, so it is drawn over the needle's inner end.
    Panel(scene, name + "Hub", dial, At(Centre, {0, 0}, {40, 40}), Palette::TextLight, Look::Round);
}

UIElement& Speedometer(Scene& scene, Transform* contents)
{
    UIElement& root = Node(scene, "Speedometer", contents, At(BottomLeft, {40, 40}, {DialSize, DialSize}));
    Transform& dial = Dial(scene, "Speedometer", root, "km/h");
    Transform& needle = Needle(scene, "SpeedometerNeedle", &dial, Palette::Alert, SpeedBorders.x);
    Hub(scene, "Speedometer", &dial);
    root.gameObject().AddComponent<SpeedArrowController>().SetArrow(&needle, SpeedBorders);
    return root;
}

// The energy dial with the energy bar above it. Behind the bar lies the warning: a red frame,
// clear until the energy runs low, then flashing.
UIElement& FuelGauge(Scene& scene, Transform* contents)
{
    constexpr float BarHeight = 64.0f, Gap = 14.0f;
    UIElement& root =
        Node(scene, "FuelGauge", contents, At(BottomRight, {-40, 40}, {DialSize, DialSize + Gap + BarHeight}));

    UIElement& dialRoot = Node(scene, "FuelDialRoot", &root.transform(), At(Bottom, {0, 0}, {DialSize, DialSize}));
    Transform& dial = Dial(scene, "Fuel", dialRoot, "fuel");
    Label(scene, "FuelEmptyMark", &dial, At(Centre, {-84, -22}, {50, 50}), "E", 42, Palette::AlertText);
    Label(scene, "FuelFullMark", &dial, At(Centre, {84, -22}, {50, 50}), "F", 42, Palette::TextLight);
    Transform& needle = Needle(scene, "FuelNeedle", &dial, Palette::Primary, FuelBorders.y);
    Hub(scene, "Fuel", &dial);
    root.gameObject().AddComponent<FuelArrowController>().SetArrow(&needle, FuelBorders);

    UIElement& bar = Node(scene, "FuelBar", &root.transform(), At(Top, {0, 0}, {DialSize, BarHeight}));
    Image& warning = Panel(scene, "FuelWarning", &bar.transform(), Stretch(), Palette::Alert);
    warning.SetAlpha(0.0f);
    Image& trough = Panel(scene, "FuelBarTrough", &bar.transform(), Stretch(10), Palette::Trough);
    Image& fill = Panel(scene, "FuelBarFill", &trough.transform(), Stretch(6), Palette::Go);
    FuelBarController::Widgets widgets;
    widgets.fill = &fill;
    widgets.lowFuelWarning = &warning;
    widgets.warningThreshold = 0.25f;
    widgets.flashFrequency = 0.4f;
    root.gameObject().AddComponent<FuelBarController>().SetWidgets(widgets);
    return root;
}

// A chip with the track as a line from a start post to a chequered finish; the marker slides
// from the one to the other.
UIElement& TrackProgress(Scene& scene, Transform* contents)
{
    constexpr float Width = 280.0f, Travel = 105.0f;  // the marker's local x runs -Travel..Travel
    Image& chip = Panel(scene, "TrackProgress", contents, At(Top, {0, -44}, {Width, 80}), Palette::InkSoft);
    Transform* t = &chip.transform();
    Panel(scene, "TrackProgressLine", t, At(Centre, {0, 0}, {2 * Travel, 10}), Palette::TextMuted);
    Panel(scene, "TrackProgressStart", t, At(Centre, {-Travel, 0}, {10, 36}), Palette::TextLight);
    for (int i = 0; i < 4; ++i) {
        const bool dark = i == 1 || i == 2;
        const Vector2 at{Travel + (i % 2 == 0 ? -8.0f : 8.0f), i < 2 ? 8.0f : -8.0f};
        Panel(scene, "TrackProgressFinish" + std::to_string(i), t, At(Centre, at, {16, 16}),
              dark ? Palette::Ink : Palette::TextLight, Look::Plain);
    }
    Image& marker = Panel(scene, "TrackProgressMarker", t, At(Centre, {-Travel, 0}, {44, 44}), Palette::OnPrimary,
                          Look::Round);
    Panel(scene, "TrackProgressMarkerFace", &marker.transform(), Stretch(6), Palette::Primary, Look::Round);
    chip.gameObject().AddComponent<ProgressBarController>().SetIndicator(&marker, {-Travel, Travel});
    return chip;
}

}  // namespace

HudGauges BuildHudGauges(Scene& scene, Transform* contents)
{
    HudGauges gauges;
    gauges.speedometer = &Speedometer(scene, contents);
    gauges.fuelGauge = &FuelGauge(scene, contents);
    gauges.trackProgress = &TrackProgress(scene, contents);
    return gauges;
}

}  // namespace bc
