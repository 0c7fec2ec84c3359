// Background scene loading: progress while held back, activation at the switch step of the
// frame in which it is allowed, and the loads that replace or refuse it.
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace bc {
namespace {

// These tests drive SceneManager's background loads a frame at a time and read the outcome from
// the returned operation, the active scene's name and a build counter. The constructor registers
// scene 1, whose builder bumps that counter, so a test can tell whether and how often the scene
// was really built. An operation has to be allowed to activate and has to be prepared before the
// switch step runs the builder. Scene 0, named "Test", is active at the start and stays so until a
// switch happens.
class AsyncSceneLoadTest : public test::EngineFixture {
protected:
    AsyncSceneLoadTest()
    {
        engine.scenes().Register(1, "Lootbox", [this](Scene& s) {
            ++lootboxBuilds;
            s.CreateGameObject("box");
        });
    }
    std::string ActiveName() { return std::string(scene().name()); }
    int lootboxBuilds = 0;
};

TEST_F(AsyncSceneLoadTest, ProgressRisesToNinetyPercentWhileHeldThenActivatesInTheAllowedFrame)
{
    auto op = engine.scenes().LoadSceneAsync(1);
    op->SetAllowSceneActivation(false);
    EXPECT_EQ(op->progress(), 0.0f);

    float last = 0;
    for (int frame = 0; frame < 10; ++frame) {
        RunFrames(1);
        EXPECT_GE(op->progress(), last) << "frame " << frame;
        EXPECT_LE(op->progress(), 0.9f);
        last = op->progress();
        EXPECT_FALSE(op->isDone());
    }
    // Ten frames are enough to reach the ceiling, and the missing tenth is only granted by
    // activation, so progress alone never reads 1 while the load is held.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_EQ(lootboxBuilds, 0) << "held back: the builder has not run";
    EXPECT_EQ(ActiveName(), "Test");

    op->SetAllowSceneActivation(true);
    EXPECT_EQ(ActiveName(), "Test") << "the switch waits for the end of the frame";
    RunFrames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(ActiveName(), "Lootbox");
    EXPECT_EQ(lootboxBuilds, 1);
    RunFrames(3);
    EXPECT_EQ(lootboxBuilds, 1) << "a finished operation is not activated again";
}

TEST_F(AsyncSceneLoadTest, AllowedFromTheStartActivatesOncePrepared)
{
    auto op = engine.scenes().LoadSceneAsync(1);
    // The switch falls in frame number AsyncPrepareFrames exactly: one frame fewer leaves the
    // operation partly advanced, and the next both finishes it and changes the scene.
    RunFrames(SceneManager::AsyncPrepareFrames - 1);
    EXPECT_FALSE(op->isDone());
    EXPECT_GT(op->progress(), 0.0f);
    RunFrames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(ActiveName(), "Lootbox");
}

// Each case: what is asked while a held background load of scene 1 waits, and which scene is
// active afterwards.
struct Replacement {
    const char* name;
    bool immediateFirst;  // the immediate load was asked before the background one
    bool secondAsync;     // the replacement is another background load (of scene 0)
};

class AsyncReplacementTest : public AsyncSceneLoadTest, public ::testing::WithParamInterface<Replacement> {};

TEST_P(AsyncReplacementTest, TheReplacementWinsAndTheHeldLoadIsCancelled)
{
    const Replacement& c = GetParam();
    int testBuilds = 0;
    // Set before any load is requested, so the count covers only rebuilds of scene 0 asked for
    // below.
    build = [&](Scene&) { ++testBuilds; };
    if (c.immediateFirst) engine.scenes().LoadScene(0);
    auto held = engine.scenes().LoadSceneAsync(1);
    held->SetAllowSceneActivation(false);
    std::shared_ptr<AsyncOperation> second;
    if (c.secondAsync)
        second = engine.scenes().LoadSceneAsync(0);
    else if (!c.immediateFirst)
        engine.scenes().LoadScene(0);

    // Long enough for a replacing background load to prepare and switch as well, while the held
    // one is still not allowed to activate.
    RunFrames(SceneManager::AsyncPrepareFrames + 1);
    held->SetAllowSceneActivation(true);  // too late: it was cancelled
    RunFrames(2);

    EXPECT_TRUE(held->isDone());
    EXPECT_TRUE(held->cancelled());
    // A cancelled operation counts as done yet never reaches full progress, so isDone() alone does
    // not mean the scene arrived.
    EXPECT_LT(held->progress(), 1.0f);
    EXPECT_EQ(lootboxBuilds, 0);
    EXPECT_EQ(ActiveName(), "Test");
    // Exactly one build shows that the replacement ran, even when scene 0 replaces itself and the
    // active name could not reveal it.
    EXPECT_EQ(testBuilds, 1);
    if (second) {
        EXPECT_TRUE(second->isDone() && !second->cancelled() && !second->failed());
    }
}

INSTANTIATE_TEST_SUITE_P(Loads, AsyncReplacementTest,
                         ::testing::Values(Replacement{"ImmediateAfter", false, false},
                                           Replacement{"ImmediateBefore", true, false},
                                           Replacement{"NewerBackgroundLoad", false, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(AsyncSceneLoadTest, UnknownIndexGivesAFailedOperationThatIsAlreadyDone)
{
    auto op = engine.scenes().LoadSceneAsync(42);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_EQ(op->progress(), 0.0f);
    // Runs past the point where a valid load would have switched, to show that the failed one left
    // nothing pending.
    RunFrames(SceneManager::AsyncPrepareFrames + 1);
    EXPECT_EQ(ActiveName(), "Test");
}

TEST_F(AsyncSceneLoadTest, ABuilderThatThrowsFailsTheOperationAndPassesTheErrorOn)
{
    engine.scenes().Register(2, "Broken", [](Scene&) { throw std::runtime_error("bad content"); });
    auto op = engine.scenes().LoadSceneAsync(2);
    // The switch step is called directly, each call standing for one frame of preparation, so the
    // throw can be pinned to the last call.
    for (int i = 0; i < SceneManager::AsyncPrepareFrames - 1; ++i) engine.scenes().ApplyPendingLoad();
    EXPECT_THROW(engine.scenes().ApplyPendingLoad(), std::runtime_error);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_EQ(engine.scenes().activeScene(), nullptr);
}

}  // namespace
}  // namespace bc
