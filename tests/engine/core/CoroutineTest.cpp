// Timed sequences: first step inside the start call, the waits and their clocks, nesting,
// stopping, and ending with the owner.
#include <gmock/gmock.h>

#include <stdexcept>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

namespace bc {
namespace {

// Adds nothing to Component: a sequence needs an owner to start on, and to end with.
struct Host final : Component {};

Coroutine Steps(std::vector<int>* trace)
{
    trace->push_back(Time::frameCount());
    co_await NextFrame{};
    trace->push_back(Time::frameCount());
    co_await WaitSeconds{0.49f};
    trace->push_back(Time::frameCount());
}

// The hundreds tell which step wrote an entry, the rest is the frame: 201 is this function's
// second step in frame 1. Outer goes on with 300 and 400.
Coroutine Inner(std::vector<int>* trace)
{
    trace->push_back(100 + Time::frameCount());
    co_await NextFrame{};
    trace->push_back(200 + Time::frameCount());
}

Coroutine Outer(std::vector<int>* trace)
{
    co_await Inner(trace);
    trace->push_back(300 + Time::frameCount());
    co_await NextFrame{};
    trace->push_back(400 + Time::frameCount());
}

// Counts once inside the start call and once a frame after that, so n frames leave n + 1.
Coroutine Forever(int* count)
{
    while (true) {
        ++*count;
        co_await NextFrame{};
    }
}

Coroutine Throws(int* after)
{
    co_await NextFrame{};
    throw std::runtime_error("step failed");
    ++*after;  // never reached
}

Coroutine Waits(float seconds, bool realtime, int* doneFrame)
{
    if (realtime) co_await WaitRealtime{seconds};
    else co_await WaitSeconds{seconds};
    *doneFrame = Time::frameCount();
}

class CoroutineTest : public test::EngineFixture {
protected:
    Host& host = scene().CreateGameObject("host").AddComponent<Host>();
};

TEST_F(CoroutineTest, FirstStepRunsInsideStartThenOneWaitAtATime)
{
    // Moves the count off 0, so the entry made inside the start call reads 1.
    RunFrames(1);  // frame 1
    std::vector<int> trace;
    SequenceHandle handle = host.StartCoroutine(Steps(&trace));
    EXPECT_EQ(trace, std::vector<int>{1});
    RunFrames(1);
    EXPECT_EQ(trace, (std::vector<int>{1, 2}));
    // 0.49 s at 1/60 s per frame: the 30th frame after frame 2.
    RunFrames(29);
    EXPECT_EQ(trace.size(), 2u);
    EXPECT_TRUE(handle.IsRunning());
    RunFrames(1);
    EXPECT_EQ(trace, (std::vector<int>{1, 2, 32}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(CoroutineTest, NestedSequenceRunsToItsEndBeforeTheOuterGoesOn)
{
    std::vector<int> trace;
    host.StartCoroutine(Outer(&trace));
    // Started in frame 0, which gives 100. In frame 1 the inner sequence ends (201) and the outer
    // goes on in the same frame (301), with no frame lost between them. Its own wait then ends in
    // frame 2 (402).
    RunFrames(2);
    EXPECT_EQ(trace, (std::vector<int>{100, 201, 301, 402}));
}

TEST_F(CoroutineTest, ScaledWaitsStopWithTimeScaleAndRealtimeWaitsDoNot)
{
    int scaled = 0, real = 0;
    host.StartCoroutine(Waits(0.09f, false, &scaled));
    host.StartCoroutine(Waits(0.09f, true, &real));
    // At 1/60 s a frame, 0.09 s takes 6 frames: 5 make only 0.083 s. The realtime wait is
    // therefore done in frame 6, while the scaled one gains nothing in the 10 stopped frames and
    // needs 6 more, ending in frame 16.
    Time::SetTimeScale(0);
    RunFrames(10);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 6);
    Time::SetTimeScale(1);
    RunFrames(7);
    EXPECT_EQ(scaled, 16);
}

TEST_F(CoroutineTest, EndsWithItsOwnerAndThroughItsHandle)
{
    int a = 0, b = 0, c = 0;
    SequenceHandle ha = host.StartCoroutine(Forever(&a));
    Host& other = scene().CreateGameObject("other").AddComponent<Host>();
    other.StartCoroutine(Forever(&b));
    Host& third = scene().CreateGameObject("third").AddComponent<Host>();
    third.StartCoroutine(Forever(&c));
    RunFrames(2);
    // Each count stands at 3 here: one from the start call and two from the frames. Stop and
    // SetActive(false) act at once and leave it there, but Destroy waits for the end of the frame,
    // so b gets one more.
    ha.Stop();
    GameObject::Destroy(&other.gameObject());
    third.gameObject().SetActive(false);
    RunFrames(3);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 4) << "the destroyed owner's sequence ran in its last frame, no more";
    EXPECT_EQ(c, 3);
    EXPECT_FALSE(ha.IsRunning());
    third.gameObject().SetActive(true);
    RunFrames(2);
    EXPECT_EQ(c, 3) << "deactivation ended it for good";
    EXPECT_EQ(scene().coroutines().Count(), 0u);
}

TEST_F(CoroutineTest, AThrowingStepEndsOnlyThatSequence)
{
    int after = 0, count = 0;
    host.StartCoroutine(Throws(&after));
    // Started after the throwing sequence, so it also shows that the exception in frame 1 does not
    // keep later sequences from their step: 1 + 3 frames = 4.
    host.StartCoroutine(Forever(&count));
    RunFrames(3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(scene().coroutines().Count(), 1u);
}

TEST_F(CoroutineTest, WaitUntilAndEndOfFrame)
{
    bool flag = false;
    int seen = 0;
    // The pointers are parameters because those are copied into the coroutine's own frame.
    // Captures would stay in the lambda object and dangle if it died before the sequence.
    auto untilFlag = [](bool* f, int* s) -> Coroutine {
        co_await WaitUntil([f] { return *f; });
        *s = Time::frameCount();
    };
    host.StartCoroutine(untilFlag(&flag, &seen));
    RunFrames(3);
    EXPECT_EQ(seen, 0);
    flag = true;
    RunFrames(1);
    EXPECT_EQ(seen, 4);

    int endFrame = 0;
    auto endOfFrame = [](int* f) -> Coroutine {
        co_await EndOfFrame{};
        *f = Time::frameCount();
    };
    // The start call runs only up to the wait, so endFrame is still 0. Four frames have passed,
    // and the wait ends within the fifth.
    host.StartCoroutine(endOfFrame(&endFrame));
    EXPECT_EQ(endFrame, 0);
    RunFrames(1);
    EXPECT_EQ(endFrame, 5);
}

}  // namespace
}  // namespace bc
