// The run display's gauges in the composed game scene, during a real run of the tutorial
// level: started from the title and driven by holding the pointer, they must move.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "scenes/ui/UiNames.h"
#include "support/HeadlessGame.h"

namespace bc {
namespace {

struct GaugeReading {
    Vector2 speedTip, fuelTip, marker;
    float fuelFill = 0;
};

Scene& Active() { return *SceneManager::Instance().activeScene(); }

GaugeReading Read()
{
    auto at = [](const char* name) { return Active().Find(name)->GetComponent<UIElement>()->rectTransform.anchoredPosition; };
    GaugeReading r;
    r.speedTip = at("SpeedometerNeedleDisc16");
    r.fuelTip = at("FuelNeedleDisc16");
    r.marker = at("TrackProgressMarker");
    r.fuelFill = Active().Find("FuelBarFill")->GetComponent<Image>()->fillAmount();
    return r;
}

TEST(HudGaugesRunTest, GaugesFollowTheRun)
{
    Log::SetLevel(LogLevel::Warn);
    test::HeadlessGame game;
    game.RunFrames(3);
    const Rect start = Active().Find(UiNames::TitleStartButton)->GetComponent<Button>()->screenRect();
    const Vector2 centre = start.min + start.size * 0.5f;
    game.input.Press(centre);
    game.RunFrames(1);
    game.input.Release(centre);
    game.RunFrames(2);
    ASSERT_NE(Active().Find("FuelGauge"), nullptr) << "the run display shows the gauges";
    const GaugeReading rest = Read();
    EXPECT_FLOAT_EQ(rest.fuelFill, 1.0f) << "a full tank";

    // Hold to drive, letting go only while the tutorial stops time for its release prompt.
    const Vector2 open{900, 150};
    game.input.Press(open);
    float topSpeedTipX = rest.speedTip.x;
    for (int frame = 0; frame < 600; ++frame) {
        game.RunFrames(1);
        if (Active().Find(UiNames::ReleasePrompt)) {
            game.input.Release(open);
            game.RunFrames(1);
            game.input.Press(open);
        }
        topSpeedTipX = std::max(topSpeedTipX, Read().speedTip.x);
    }
    const GaugeReading driven = Read();
    EXPECT_GT(topSpeedTipX, rest.speedTip.x + 50.0f) << "the speed needle swings from lower left toward the right";
    EXPECT_LT(driven.fuelFill, rest.fuelFill) << "driving spends energy";
    EXPECT_NE(driven.fuelTip, rest.fuelTip) << "the energy needle follows";
    EXPECT_GT(driven.marker.x, rest.marker.x + 20.0f) << "the marker moves toward the finish";
    EXPECT_EQ(driven.marker.y, rest.marker.y);
}

}  // namespace
}  // namespace bc
