// The recording hand, driven by scripted pointer input on a screen of a chosen size: its rest
// beyond the lower right corner, the flight to a touch and back, its lean, unscaled time, and
// a minimised window.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/loop/Engine.h"
#include "engine/render/IRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIElement.h"
#include "screens/MarketingHand.h"

namespace bc {
namespace {

// An engine whose window has the given size, with the hand on a canvas laid out like the
// game's (reference 1080×1920, halfway between width and height).
class HandRig {
public:
    explicit HandRig(Vector2Int size) : _renderer(size)
    {
        Time::Reset();
        Input::Reset();
        Random::InitState(1);
        _engine = std::make_unique<Engine>(_renderer, input, false);
        _engine->scenes().Register(0, "Hand", [this](Scene& scene) {
            Canvas& canvas = scene.CreateGameObject("Canvas").AddComponent<Canvas>();
            canvas.referenceResolution = {1080, 1920};
            GameObject& object = scene.CreateGameObject("Hand", &canvas.transform());
            UIElement& element = object.AddComponent<UIElement>();
            element.rectTransform.anchorMin = element.rectTransform.anchorMax = element.rectTransform.pivot = {0, 0};
            hand = &object.AddComponent<MarketingHand>();
        });
        _engine->scenes().LoadScene(0);
        _engine->scenes().ApplyPendingLoad();
    }
    ~HandRig()
    {
        _engine->scenes().UnloadAll();
        Time::Reset();
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) _engine->RunFrame(1.0f / 60.0f);
    }
    float Lean() const
    {
        const float z = hand->transform().localEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }
    float Scale() const { return hand->transform().localScale().x; }

    ScriptedInput input;
    MarketingHand* hand = nullptr;

private:
    NullRenderer _renderer;
    std::unique_ptr<Engine> _engine;
};

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(MarketingHandTest, UntouchedItRestsBeyondTheLowerRightCornerEnlarged)
{
    HandRig rig({1280, 720});
    rig.Frames(60);
    ExpectNear(rig.hand->Position(), {1480, -100, 0}, 0.01f);
    EXPECT_NEAR(rig.Scale(), 1.1f, 1e-3f);
}

TEST(MarketingHandTest, ATapBringsItOverThenTheDelaySendsItBackAtTheTouchHeight)
{
    HandRig rig({1080, 1920});
    rig.Frames(2);
    rig.input.Press({500, 800});
    rig.Frames(1);
    rig.input.Release({500, 800});
    rig.Frames(30);
    ExpectNear(rig.hand->Target(), {500, 800, 0}, 0.0f);
    ExpectNear(rig.hand->Position(), {500, 800, 0}, 1.0f);

    rig.Frames(100);  // over 2 s since the touch
    const Vector3 rest = rig.hand->Target();
    EXPECT_EQ(rest.x, 1080.0f + 200.0f);
    EXPECT_GT(rest.y, 800.0f - 200.0f);
    EXPECT_LE(rest.y, 800.0f + 200.0f);
    const float x = rig.hand->Position().x;
    rig.Frames(30);
    EXPECT_GT(rig.hand->Position().x, x) << "drifting back";
    EXPECT_LT(rig.hand->Position().x, rest.x) << "slowly";
}

// Held where it is, the hand settles its lean by where on the screen it points; with the game's
// time stopped it still follows the finger.
TEST(MarketingHandTest, LeansByWhereItPointsAndFollowsWhileGameTimeStands)
{
    struct Case {
        Vector2 at;
        float lean;
        float timeScale;
    };
    for (const Case c : {Case{{540, 960}, 10.0f, 1.0f}, Case{{0, 0}, 35.0f, 1.0f}, Case{{1080, 1920}, -15.0f, 1.0f},
                         Case{{300, 400}, 35.0f - 50.0f * 0.5f * (300.0f / 1080 + 400.0f / 1920), 0.0f}}) {
        SCOPED_TRACE(::testing::Message() << c.at.x << "," << c.at.y << " time scale " << c.timeScale);
        HandRig rig({1080, 1920});
        Time::SetTimeScale(c.timeScale);
        rig.input.Press(c.at);
        rig.Frames(120);
        ExpectNear(rig.hand->Position(), {c.at.x, c.at.y, 0}, 1.0f);
        EXPECT_NEAR(rig.Lean(), c.lean, 0.05f);
        EXPECT_NEAR(rig.Scale(), 1.0f, 1e-3f) << "normal size once it has come to rest under the finger";
        rig.input.Release(c.at);
        rig.Frames(30);
        EXPECT_NEAR(rig.Scale(), 1.1f, 1e-3f) << "enlarged again after the release";
    }
}

// A minimised window has no area; nothing the hand computes may turn into NaN.
TEST(MarketingHandTest, AWindowWithNoAreaKeepsEverythingFinite)
{
    HandRig rig({0, 0});
    auto finite = [](const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    rig.input.Press({0, 0});
    rig.Frames(5);
    rig.input.Move({10, 10});
    rig.Frames(5);
    rig.input.Release({10, 10});
    for (int frame = 0; frame < 200; ++frame) {
        rig.Frames(1);
        ASSERT_TRUE(finite(rig.hand->Position())) << "frame " << frame;
        ASSERT_TRUE(finite(rig.hand->Target())) << "frame " << frame;
        ASSERT_TRUE(std::isfinite(rig.Lean())) << "frame " << frame;
        ASSERT_TRUE(finite(rig.hand->transform().localScale())) << "frame " << frame;
    }
}

}  // namespace
}  // namespace bc
