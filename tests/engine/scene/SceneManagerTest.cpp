// Scene loading: deferred to the switch step, old objects read absent, fixed steps.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace bc {
namespace {

// Counts the two kinds of update it receives, which lets the tests below observe scenes and time
// from inside a component. They check that a requested load waits for the switch step, that a
// handle into the replaced scene then reads as absent, and that fixed steps follow scaled time
// rather than the frame count.
struct Counter final : Component {
    int updates = 0, fixed = 0;
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixed; }
};

class SceneManagerTest : public test::EngineFixture {};

TEST_F(SceneManagerTest, ReloadHappensAtTheSwitchStepAndOldHandlesReadAbsent)
{
    int builds = 0;
    build = [&](Scene& s) {
        ++builds;
        s.CreateGameObject("thing").AddComponent<Counter>();
    };
    // The fixture's scene existed before `build` was set, so this first load is what puts a
    // Counter into it; together with the reload that makes two builds.
    engine.scenes().LoadScene(0);
    RunFrames(1);
    Ref<Counter> first = scene().FindObjectOfType<Counter>(true);
    ASSERT_TRUE(first);
    engine.scenes().LoadScene(0);
    EXPECT_TRUE(first) << "the old scene lives until the end of the frame";
    RunFrames(1);
    EXPECT_FALSE(first);
    EXPECT_EQ(builds, 2);
    EXPECT_NE(scene().FindObjectOfType<Counter>(), nullptr);
}

TEST_F(SceneManagerTest, UnknownScenesAreIgnoredAndABuilderThatThrowsLeavesNoScene)
{
    engine.scenes().LoadScene(7);
    engine.scenes().LoadScene("Nowhere");
    EXPECT_FALSE(engine.scenes().hasPendingLoad());
    engine.scenes().Register(1, "Broken", [](Scene& s) {
        s.CreateGameObject("half");
        throw std::runtime_error("bad content");
    });
    engine.scenes().LoadScene("Broken");
    EXPECT_THROW(engine.scenes().ApplyPendingLoad(), std::runtime_error);
    EXPECT_EQ(engine.scenes().activeScene(), nullptr);
}

TEST_F(SceneManagerTest, FixedStepsFollowScaledTimeThroughTheAccumulator)
{
    Counter& c = scene().CreateGameObject("c").AddComponent<Counter>();
    RunFrames(60);  // one second of 1/60 s frames against 0.02 s steps
    // 60 frames of 1/60 s give 1 s, and 1 / 0.02 = 50 steps.
    EXPECT_EQ(c.fixed, 50);
    EXPECT_EQ(c.updates, 60);
    Time::SetTimeScale(0.5f);
    RunFrames(60);
    // At half speed 60 frames add 0.5 s, or 25 more steps: 50 + 25 = 75.
    EXPECT_EQ(c.fixed, 75);
    Time::SetTimeScale(0);
    RunFrames(10);
    // At scale 0 the accumulator gains nothing, so the count stands still.
    EXPECT_EQ(c.fixed, 75);
}

}  // namespace
}  // namespace bc
