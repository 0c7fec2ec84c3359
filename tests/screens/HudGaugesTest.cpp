// The run display's gauges, fed as the wheels controller and the progress controller feed
// them (the global bus and the signal bus): the energy bar and its flash, both needles and
// the progress marker.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "messaging/EventManager.h"
#include "messaging/GameEvents.h"
#include "messaging/GameSignals.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "screens/FuelArrowController.h"
#include "screens/FuelBarController.h"
#include "screens/ProgressBarController.h"
#include "screens/SpeedArrowController.h"
#include "support/EngineFixture.h"

namespace bc {
namespace {

class HudGaugesTest : public test::EngineFixture {
protected:
    HudGaugesTest()
    {
        EventManager::Clear();
        bus.DeclareSignal<GameSignals::PlayerProgressEvent>();
        canvas = &scene().CreateGameObject("Canvas").AddComponent<Canvas>();
    }
    ~HudGaugesTest() override { EventManager::Clear(); }

    Image& AddImage(const char* name, Transform* parent = nullptr)
    {
        GameObject& go = scene().CreateGameObject(name, parent ? parent : &canvas->transform());
        return go.AddComponent<Image>();
    }
    FuelBarController& AddFuelBar(float threshold, float flashFrequency)
    {
        GameObject& root = scene().CreateGameObject("FuelBar", &canvas->transform());
        fill = &AddImage("Fill", &root.transform());
        warning = &AddImage("Warning", &root.transform());
        warning->color = {1, 0, 0, 0};
        auto& bar = root.AddComponent<FuelBarController>();
        FuelBarController::Widgets widgets;
        widgets.fill = fill;
        widgets.lowFuelWarning = warning;
        widgets.warningThreshold = threshold;
        widgets.flashFrequency = flashFrequency;
        bar.SetWidgets(widgets);
        return bar;
    }
    static void Fuel(float value)
    {
        FuelUpdateEvent evt;
        evt.Value = value;
        EventManager::Broadcast(evt);
    }
    static void Speed(float value)
    {
        SpeedUpdateEvent evt;
        evt.Value = value;
        EventManager::Broadcast(evt);
    }
    // The needle's angle as the direction it points, in -180..180.
    static float PointingAngle(const Transform& arrow)
    {
        const Vector3 r = arrow.right();
        return glm::degrees(std::atan2(r.y, r.x));
    }
    // Alpha of the warning over the next `frames` frames, one sample after each.
    std::vector<float> Alphas(int frames)
    {
        std::vector<float> out;
        for (int i = 0; i < frames; ++i) {
            RunFrames(1);
            out.push_back(warning->alpha());
        }
        return out;
    }

    SignalBus bus;
    Canvas* canvas = nullptr;
    Image* fill = nullptr;
    Image* warning = nullptr;
};

TEST_F(HudGaugesTest, EnergyBarFillsAndWarnsBelowTheThresholdUntilARefillLiftsItAbove)
{
    FuelBarController& bar = AddFuelBar(0.3f, 0.5f);
    Fuel(0.5f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.5f);
    EXPECT_FALSE(bar.WasWarningIssued());
    RunFrames(10);
    EXPECT_EQ(warning->alpha(), 0.0f);

    Fuel(0.29f);
    EXPECT_TRUE(bar.WasWarningIssued());
    RunFrames(10);
    EXPECT_GT(warning->alpha(), 0.0f) << "flashing";
    Fuel(0.3f);  // exactly at the threshold: nothing changes
    EXPECT_TRUE(bar.WasWarningIssued());
    const float before = warning->alpha();
    RunFrames(1);
    EXPECT_GT(warning->alpha(), before) << "still fading in";

    Fuel(0.31f);
    EXPECT_FALSE(bar.WasWarningIssued());
    EXPECT_EQ(warning->alpha(), 0.0f);
    EXPECT_EQ(warning->color.r, 1.0f) << "only the alpha is driven";
    RunFrames(30);
    EXPECT_EQ(warning->alpha(), 0.0f) << "the flash was stopped";
}

// Each half lasts the flash time of scaled game time: up from 0 toward 1, down toward 0, again.
TEST_F(HudGaugesTest, TheFlashFadesInAndOutOverTheFlashTimeAndRepeats)
{
    AddFuelBar(0.3f, 0.5f);
    Fuel(0.1f);
    EXPECT_EQ(warning->alpha(), 0.0f) << "the first step runs at once";
    const std::vector<float> a = Alphas(120);  // two flashes at 60 frames per second
    for (int i = 1; i < 28; ++i) EXPECT_GT(a[i], a[i - 1]) << "fading in, frame " << i;
    EXPECT_NEAR(a[14], 0.5f, 0.05f);
    EXPECT_NEAR(a[30], 1.0f, 0.05f);
    for (int i = 32; i < 58; ++i) EXPECT_LT(a[i], a[i - 1]) << "fading out, frame " << i;
    EXPECT_NEAR(a[44], 0.5f, 0.05f);
    EXPECT_NEAR(a[74], a[14], 0.05f) << "the second flash repeats the first";
    EXPECT_NEAR(a[104], a[44], 0.05f);
}

// A flash time of 0 or less gives the fades no time at all: the warning shows steadily and
// the game goes on (a sequence that never waits would hang the frame).
TEST_F(HudGaugesTest, AFlashTimeOfZeroOrLessShowsTheWarningSteadily)
{
    for (const float frequency : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(frequency);
        FuelBarController& bar = AddFuelBar(0.3f, frequency);
        Fuel(0.1f);
        EXPECT_TRUE(bar.WasWarningIssued());
        for (const float alpha : Alphas(5)) EXPECT_EQ(alpha, 1.0f);
        Fuel(0.9f);
        EXPECT_EQ(warning->alpha(), 0.0f);
        GameObject::Destroy(&bar.gameObject());
        RunFrames(1);
    }
}

// The flash is a sequence of the bar's object, which ends when the object is hidden; a warning
// that is still due flashes again when it shows. A destroyed bar no longer listens.
TEST_F(HudGaugesTest, AHiddenBarFlashesAgainWhenShownAndADestroyedOneStopsListening)
{
    const std::size_t listeners = EventManager::ListenerCount<FuelUpdateEvent>();
    FuelBarController& bar = AddFuelBar(0.3f, 0.5f);
    EXPECT_EQ(EventManager::ListenerCount<FuelUpdateEvent>(), listeners + 1);
    bar.gameObject().SetActive(false);
    Fuel(0.1f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.1f);
    bar.gameObject().SetActive(true);
    const std::vector<float> a = Alphas(10);
    EXPECT_GT(a.back(), a.front());

    GameObject::Destroy(&bar.gameObject());
    RunFrames(1);
    EXPECT_EQ(EventManager::ListenerCount<FuelUpdateEvent>(), listeners);
    Fuel(0.5f);  // reaches nobody, harmlessly
}

TEST_F(HudGaugesTest, NeedlesTurnBetweenTheirBorders)
{
    struct Case {
        bool speed;
        Vector2 borders;
        float value;
        float angle;  // as the needle points, -180..180
    };
    const Case cases[] = {
        {true, {90, -90}, 0.0f, 90},   {true, {90, -90}, 1.0f, -90}, {true, {90, -90}, 0.5f, 0},
        {true, {0, 270}, 1.0f, -90},   {true, {0, 270}, 0.5f, 135},  {true, {210, -30}, 2.0f, -30},
        {false, {160, 20}, 0.0f, 160}, {false, {160, 20}, 1.0f, 20}, {false, {160, 20}, -1.0f, 160},
    };
    Transform& arrow = scene().CreateGameObject("Arrow", &canvas->transform()).transform();
    GameObject& owner = scene().CreateGameObject("Gauges");
    auto& speed = owner.AddComponent<SpeedArrowController>();
    auto& fuel = owner.AddComponent<FuelArrowController>();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.speed ? "speed" : "fuel") << " " << c.borders.x << ".."
                                          << c.borders.y << " at " << c.value);
        speed.SetArrow(c.speed ? &arrow : nullptr, c.borders);
        fuel.SetArrow(c.speed ? nullptr : &arrow, c.borders);
        arrow.SetEulerAngles({0, 0, 45});
        if (c.speed) Speed(c.value);
        else Fuel(c.value);
        EXPECT_NEAR(PointingAngle(arrow), c.angle, 1e-3f);
    }
}

TEST_F(HudGaugesTest, ProgressMarkerSlidesAlongItsBorders)
{
    Image& marker = AddImage("Marker");
    marker.rectTransform.anchoredPosition = {0, 12};
    auto& progress = scene().CreateGameObject("Progress").AddComponent<ProgressBarController>();
    progress.SetIndicator(&marker, {-200, 200});
    progress.Construct(bus);
    GameSignals::PlayerProgressEvent evt;
    for (const auto& [value, x] : {std::pair{0.25f, -100.0f}, std::pair{0.0f, -200.0f}, std::pair{1.5f, 200.0f}}) {
        evt.Progress = value;
        bus.Fire(evt);
        EXPECT_FLOAT_EQ(marker.rectTransform.anchoredPosition.x, x) << value;
        EXPECT_FLOAT_EQ(marker.rectTransform.anchoredPosition.y, 12.0f);
    }
    GameObject::Destroy(&progress.gameObject());
    RunFrames(1);
    EXPECT_EQ(bus.SubscriberCount<GameSignals::PlayerProgressEvent>(), 0u);
}

}  // namespace
}  // namespace bc
