// Scenes with a preparer: a background load works the preparer out on a worker thread and
// hands its result to the builder on the main thread; the scene waits for it however long it
// takes, and the frames go on meanwhile. An immediate load prepares in line.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace bc {
namespace {

struct Plan {
    std::string text;
    std::thread::id madeOn;
};

// The worker may outlive the test's body (a cancelled load finishes on its own), so what it
// touches is shared with it rather than borrowed from the fixture.
struct Shared {
    std::promise<void> open;
    std::shared_future<void> gate = open.get_future().share();
    bool opened = false;
    std::atomic<bool> fail = false;
    Plan built;  // written by the builder, on the main thread
    std::thread::id builtOn;
    void Open()
    {
        if (!opened) open.set_value();
        opened = true;
    }
};

class PreparedSceneLoadTest : public test::EngineFixture {
protected:
    PreparedSceneLoadTest()
    {
        engine.scenes().RegisterPrepared<Plan>(
            1, "Prepared",
            [shared = shared] {
                shared->gate.wait();  // a slow preparation, held by the test
                if (shared->fail) throw std::runtime_error("broken content");
                return Plan{"planned", std::this_thread::get_id()};
            },
            [shared = shared](Scene& s, const Plan& plan) {
                shared->built = plan;
                shared->builtOn = std::this_thread::get_id();
                s.CreateGameObject(plan.text);
            });
    }
    ~PreparedSceneLoadTest() override { shared->Open(); }  // never leave a worker waiting

    void RunUntilDone(const AsyncOperation& op)
    {
        for (int frame = 0; frame < 500 && !op.isDone(); ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            RunFrames(1);
        }
    }

    std::shared_ptr<Shared> shared = std::make_shared<Shared>();
};

TEST_F(PreparedSceneLoadTest, ABackgroundLoadWaitsForItsPreparerWhileTheFramesGoOn)
{
    auto op = engine.scenes().LoadSceneAsync(1);
    RunFrames(10);  // far past the usual preparation frames
    EXPECT_TRUE(engine.scenes().isPreparing());
    EXPECT_FALSE(op->isDone());
    EXPECT_LT(op->progress(), 0.9f) << "not prepared while the worker is at it";
    EXPECT_EQ(scene().name(), "Test");

    shared->Open();
    RunUntilDone(*op);
    ASSERT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_EQ(scene().name(), "Prepared");
    EXPECT_NE(scene().Find("planned"), nullptr);
    EXPECT_NE(shared->built.madeOn, std::this_thread::get_id()) << "prepared on the worker";
    EXPECT_EQ(shared->builtOn, std::this_thread::get_id()) << "built on the main thread";
}

TEST_F(PreparedSceneLoadTest, AnImmediateLoadPreparesInLineAndAFailedPreparationKeepsTheOldScene)
{
    shared->Open();
    engine.scenes().LoadScene(1);
    RunFrames(1);
    EXPECT_EQ(scene().name(), "Prepared");
    EXPECT_EQ(shared->built.madeOn, std::this_thread::get_id());

    engine.scenes().LoadScene(0);
    RunFrames(1);
    shared->fail = true;
    auto op = engine.scenes().LoadSceneAsync(1);
    EXPECT_THROW(RunUntilDone(*op), std::runtime_error)
        << "the preparer's error reaches the frame loop as a builder's would";
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
}

TEST_F(PreparedSceneLoadTest, ACancelledPreparationNeverReachesABuilderNorHoldsAFrame)
{
    auto first = engine.scenes().LoadSceneAsync(1);
    RunFrames(2);
    engine.scenes().LoadScene(0);  // the immediate load wins and cancels the background one
    RunFrames(1);                  // returns although the worker is still held
    EXPECT_TRUE(first->cancelled());
    shared->Open();
    RunFrames(5);
    EXPECT_EQ(scene().name(), "Test");
    EXPECT_TRUE(shared->built.text.empty());
}

// On the fixed clock the scene must arrive on the same frame however slow the worker is, or a
// seeded headless run would replay differently on a slower machine.
TEST_F(PreparedSceneLoadTest, OnTheFixedClockASlowPreparerHoldsTheSwitchNotTheFrameCount)
{
    engine.scenes().SetWaitsForPreparation(true);
    auto op = engine.scenes().LoadSceneAsync(1);
    RunFrames(SceneManager::AsyncPrepareFrames - 1);
    EXPECT_FALSE(op->isDone());
    // The worker finishes only well after the switch step has begun to wait for it.
    std::thread opener([shared = shared] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        shared->Open();
    });
    RunFrames(1);
    opener.join();
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_EQ(scene().name(), "Prepared");
    EXPECT_EQ(shared->built.text, "planned");
}

}  // namespace
}  // namespace bc
