/*
 * Creates tweens on the scene's TweenRunner, steps whole frames with RunFrames, then reads back
 * positions, values and callback counts. A frame is 1/60 s, so a 0.5 s tween needs 30, and the
 * tests run extra frames so that rounding in the summed time cannot decide a result. The handle
 * sets ease, delay, loops and callbacks before the first frame and later tells whether the tween
 * is still active. Callbacks write to test locals by reference, so a tween must not be stepped
 * after those locals are gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenRunner.h"
#include "support/EngineFixture.h"

namespace bc {
namespace {

class TweenTest : public test::EngineFixture {
protected:
    TweenRunner& tweens() { return scene().System<TweenRunner>(); }
    GameObject& Make(const Vector3& at = {0, 0, 0})
    {
        GameObject& go = scene().CreateGameObject("Tweened");
        go.transform().SetPosition(at);
        return go;
    }
};

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(TweenTest, MoveToLandsExactlyOnItsEndAndCompletesOnce)
{
    Transform& t = Make({1, 2, 3}).transform();
    int completed = 0;
    TweenHandle h = tweens().MoveTo(t, {4, -5, 6.25f}, 0.5f);
    h.SetEase(Ease::OutBack).OnComplete([&] { ++completed; });
    RunFrames(15);
    EXPECT_TRUE(h.IsActive());
    EXPECT_NE(t.position(), Vector3(4, -5, 6.25f));
    RunFrames(20);
    // Compared exactly: OutBack swings past the target before settling, so the last step has to
    // leave the end value itself, not a rounded neighbour.
    EXPECT_EQ(t.position(), Vector3(4, -5, 6.25f));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(tweens().Count(), 0u);
}

// Both moves run from 0.1 s to 0.35 s, so each must add its own change; writing an absolute
// position would wipe out the other's share. (1, 1, 0) plus (2, 0, 0) and (0, 3, 0) gives (3, 4,
// 0).
TEST_F(TweenTest, RelativeMovesAddToEachOtherAndToTheStart)
{
    Transform& t = Make({1, 1, 0}).transform();
    tweens().MoveBy(t, {2, 0, 0}, 0.5f);
    tweens().MoveBy(t, {0, 3, 0}, 0.25f).SetDelay(0.1f).SetEase(Ease::Linear);
    RunFrames(40);
    ExpectNear(t.position(), {3, 4, 0});
}

// A delayed move says when it leaves its delay, once, after reading where it starts from: an
// object hidden until then can be shown in that very frame.
TEST_F(TweenTest, OnStartFiresOnceWhenTheDelayEnds)
{
    Transform& t = Make({0, 0, 0}).transform();
    int started = 0;
    float startedAt = -1;
    tweens().MoveBy(t, {1, 0, 0}, 0.2f).SetDelay(0.5f).SetLoops(3, LoopType::Yoyo).OnStart([&] {
        ++started;
        startedAt = Time::time();
    });
    RunFrames(29);
    EXPECT_EQ(started, 0);
    // 89 frames in total, about 1.48 s, outlast the 0.5 s delay plus three 0.2 s loops, so a start
    // repeated by a later loop would be counted.
    RunFrames(60);
    EXPECT_EQ(started, 1) << "loops do not start it again";
    EXPECT_NEAR(startedAt, 0.5f, 1.0f / 60.0f + 1e-4f);
}

TEST_F(TweenTest, LoopsRunTheirCountAndYoyoComesBack)
{
    // Yoyo plays every second loop backwards, so an even count ends at the start and an odd one at
    // the far end; Restart ends at the far end.
    struct Case {
        LoopType type;
        int loops;
        Vector3 end;
    } cases[] = {
        {LoopType::Yoyo, 2, {0, 0, 0}},
        {LoopType::Yoyo, 3, {0, 2, 0}},
        {LoopType::Restart, 3, {0, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loops);
        Transform& t = Make().transform();
        int steps = 0, completed = 0;
        tweens()
            .MoveBy(t, {0, 2, 0}, 0.2f)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completed; });
        RunFrames(6);  // mid first loop
        EXPECT_GT(t.position().y, 0.1f);
        // A loop takes 12 frames. With the 6 already run, two loops get 35 frames where 24 are
        // needed.
        RunFrames(12 * c.loops + 5);
        ExpectNear(t.position(), c.end);
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(TweenTest, ForeverLoopKeepsGoingUntilKilled)
{
    Transform& t = Make().transform();
    int steps = 0;
    TweenHandle h = tweens().MoveTo(t, {1, 0, 0}, 0.1f).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
    RunFrames(600);  // 10 s: 100 loops
    EXPECT_TRUE(h.IsActive());
    EXPECT_NEAR(steps, 100, 1);
    h.Kill();
    const Vector3 at = t.position();
    RunFrames(3);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(t.position(), at);
}

TEST_F(TweenTest, UnscaledRunsWhilePausedAndScaledWaits)
{
    for (bool unscaled : {false, true}) {
        SCOPED_TRACE(unscaled);
        float value = 0;
        Time::SetTimeScale(0);
        TweenHandle h = tweens().Value(0, 10, 0.5f, [&](float v) { value = v; }).SetUpdate(unscaled);
        // 40 frames are 0.67 s of unscaled time, enough to finish the 0.5 s tween, while the
        // scaled one advances by zero each frame.
        RunFrames(40);
        EXPECT_EQ(value, unscaled ? 10.0f : 0.0f);
        EXPECT_EQ(h.IsActive(), !unscaled);
        Time::SetTimeScale(2);
        RunFrames(16);  // 0.53 s of scaled time
        EXPECT_EQ(value, 10.0f);
        // The time scale is shared static state, so it has to be back at 1 before the next pass
        // and any later test.
        Time::SetTimeScale(1);
    }
}

// On the timeline a covers 0 to 0.5 s, b shares its start and ends at 0.25 s, the interval lasts
// until 0.75 s, the callback fires there, and c runs on to 1.25 s.
TEST_F(TweenTest, SequencePlaysAppendedPartsInOrderAndJoinedTogether)
{
    std::vector<std::string> log;
    float a = 0, b = 0, c = 0;
    TweenRunner& r = tweens();
    TweenHandle seq = r.CreateSequence();
    ASSERT_TRUE(seq.Append(r.Value(0, 1, 0.5f, [&](float v) { a = v; }).OnComplete([&] { log.push_back("a"); })));
    ASSERT_TRUE(seq.Join(r.Value(0, 1, 0.25f, [&](float v) { b = v; }).OnComplete([&] { log.push_back("b"); })));
    ASSERT_TRUE(seq.AppendInterval(0.25f));
    ASSERT_TRUE(seq.AppendCallback([&] { log.push_back("call"); }));
    ASSERT_TRUE(seq.Append(r.Value(0, 1, 0.5f, [&](float v) { c = v; }).OnComplete([&] { log.push_back("c"); })));
    seq.OnComplete([&] { log.push_back("seq"); });
    EXPECT_EQ(r.Count(), 1u);  // the parts belong to the sequence now

    RunFrames(9);  // 0.15 s: a and b run together
    EXPECT_GT(a, 0.0f);
    EXPECT_GT(b, a);
    EXPECT_EQ(c, 0.0f);
    RunFrames(30);  // 0.65 s: in the interval
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(c, 0.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));
    RunFrames(45);
    EXPECT_EQ(c, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "call", "c", "seq"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, LoopingSequenceReplaysPartsAndCallbacks)
{
    // Rocking between two angles forever, the whole loop eased with one flash.
    Transform& t = Make().transform();
    TweenRunner& r = tweens();
    int calls = 0;
    TweenHandle seq = r.CreateSequence();
    seq.AppendCallback([&] { ++calls; });
    seq.Append(r.LocalRotateTo(t, {0, 20, 0}, 0.25f));
    seq.Append(r.LocalRotateTo(t, {0, 0, 0}, 0.25f));
    seq.Append(r.LocalRotateTo(t, {0, -20, 0}, 0.25f));
    seq.Append(r.LocalRotateTo(t, {0, 0, 0}, 0.25f));
    seq.SetLoops(-1).SetEase(Ease::InOutFlash);
    RunFrames(15);  // a quarter of the way: the first part has just landed on 20
    EXPECT_NEAR(t.localEulerAngles().y, 20.0f, 4.0f);
    // 62 frames are 1.03 s of a loop lasting four times 0.25 s, so the callback at time 0 has
    // fired for the second pass. Another 180 frames reach 4.03 s, in the fifth pass.
    RunFrames(47);  // just past one loop
    EXPECT_NEAR(t.localEulerAngles().y, 0.0f, 1.0f);
    EXPECT_EQ(calls, 2);
    RunFrames(60 * 3);
    EXPECT_EQ(calls, 5);
    EXPECT_TRUE(seq.IsActive());
}

TEST_F(TweenTest, SequencePassesFinishedPartsButKeepsDrivingAForeverPart)
{
    // Once a part's loops have all played it is left where it ended while later parts play (a
    // value moved since stays moved); a forever part counts once in the timeline but never
    // finishes, so it keeps putting its value back.
    TweenRunner& r = tweens();
    float finite = 0, forever = 0, last = 0;
    TweenHandle seq = r.CreateSequence();
    ASSERT_TRUE(seq.Append(r.Value(0, 1, 0.1f, [&](float v) { finite = v; }).SetLoops(2)));
    ASSERT_TRUE(seq.Join(r.Value(0, 1, 0.1f, [&](float v) { forever = v; }).SetLoops(-1)));
    // Starts at 0.2 s, after both loops of the finite part, and ends at 1.2 s, so it is still
    // playing during the checks below.
    ASSERT_TRUE(seq.Append(r.Value(0, 1, 1.0f, [&](float v) { last = v; })));
    RunFrames(24);  // 0.4 s: both first parts are past their time in the sequence
    EXPECT_EQ(finite, 1.0f);
    EXPECT_GT(last, 0.0f);
    finite = -5;
    forever = -5;
    RunFrames(3);
    EXPECT_EQ(finite, -5.0f);
    EXPECT_NE(forever, -5.0f);
    EXPECT_LT(last, 1.0f);
}

TEST_F(TweenTest, EveryEaseStartsAtZeroAndEndsAtOne)
{
    const Ease eases[] = {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad,
                          Ease::InOutSine, Ease::OutBack, Ease::InOutFlash};
    for (Ease e : eases) {
        for (float parameter : {-1.0f, 3.0f}) {
            SCOPED_TRACE(static_cast<int>(e));
            EXPECT_EQ(EaseValue(e, 0.0f, parameter), 0.0f);
            EXPECT_EQ(EaseValue(e, 1.0f, parameter), 1.0f);
            // Progress outside 0 to 1 is clamped, so a frame that steps beyond the end cannot
            // carry the value past it.
            EXPECT_EQ(EaseValue(e, -0.5f, parameter), 0.0f);
            EXPECT_EQ(EaseValue(e, 1.5f, parameter), 1.0f);
        }
    }
    // Three flashes: at the end at 1/5, 3/5; back at the start at 2/5, 4/5.
    for (float t : {0.2f, 0.6f}) EXPECT_NEAR(EaseValue(Ease::InOutFlash, t, 3), 1.0f, 1e-5f);
    for (float t : {0.4f, 0.8f}) EXPECT_NEAR(EaseValue(Ease::InOutFlash, t, 3), 0.0f, 1e-5f);
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_NEAR(EaseValue(Ease::InOutQuad, 0.5f), 0.5f, 1e-6f);
}

// A plain kill leaves the object in place and skips OnComplete; Kill(true) puts it at 5 and calls
// OnComplete once, even if killed again. The 70 frames afterwards outlast the 1 s move, so a
// surviving tween would show.
TEST_F(TweenTest, KillStopsWhereItIsOrCompletes)
{
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        Transform& t = Make().transform();
        int completed = 0;
        TweenHandle h = tweens().MoveTo(t, {5, 0, 0}, 1.0f).OnComplete([&] { ++completed; });
        RunFrames(10);
        const float mid = t.position().x;
        h.Kill(complete);
        h.Kill(complete);  // twice is harmless
        RunFrames(70);
        EXPECT_EQ(t.position().x, complete ? 5.0f : mid);
        EXPECT_EQ(completed, complete ? 1 : 0);
        EXPECT_FALSE(h.IsActive());
    }
}

TEST_F(TweenTest, KillFromItsOwnCallbackStopsAtOnce)
{
    float value = 0;
    int steps = 0;
    // Declared before it is assigned because the callback captures it by reference and reads it
    // only during RunFrames, when it already holds the tween.
    TweenHandle h;
    h = tweens().Value(0, 1, 0.1f, [&](float v) { value = v; }).SetLoops(-1).OnStepComplete([&] {
        ++steps;
        h.Kill();
    });
    // Five 0.1 s loops would fit in 30 frames; one step and a value of 1 show that no second loop
    // began.
    RunFrames(30);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenWithoutCompleting)
{
    struct Case {
        const char* name;
        bool inSequence;
        bool linkOnly;  // a value tween linked to the object
    } cases[] = {{"move", false, false}, {"sequence", true, false}, {"linked value", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& go = Make();
        int completed = 0, calls = 0;
        TweenHandle h;
        if (c.linkOnly) {
            h = tweens().Value(0, 1, 1.0f, [&](float) { ++calls; }).SetLink(go);
        } else if (c.inSequence) {
            h = tweens().CreateSequence();
            // The callback is due at 0.5 s, after this move. Losing the move's target ends the
            // whole sequence, so the callback is never reached.
            h.Append(tweens().MoveBy(go.transform(), {1, 0, 0}, 0.5f));
            h.AppendCallback([&] { ++calls; });
        } else {
            h = tweens().MoveBy(go.transform(), {1, 0, 0}, 1.0f);
        }
        h.OnComplete([&] { ++completed; });
        RunFrames(5);
        GameObject::Destroy(&go);
        RunFrames(1);  // destruction takes effect at the end of this frame
        // Read after the frame of the destruction, since the setter may still run during that
        // frame.
        const int callsBefore = calls;
        RunFrames(70);
        EXPECT_FALSE(h.IsActive());
        EXPECT_EQ(completed, 0);
        EXPECT_EQ(calls, c.inSequence ? 0 : callsBefore);
        EXPECT_EQ(tweens().Count(), 0u);
    }
}

TEST_F(TweenTest, SequenceRefusesPartsItCannotOwn)
{
    TweenRunner& r = tweens();
    TweenHandle seq = r.CreateSequence();
    TweenHandle other = r.CreateSequence();
    TweenHandle part = r.Value(0, 1, 0.5f, nullptr);
    EXPECT_FALSE(seq.Append(seq));         // itself
    EXPECT_TRUE(seq.Append(part));
    EXPECT_FALSE(other.Append(part));      // already in a sequence
    EXPECT_FALSE(part.Append(r.Value(0, 1, 1, nullptr)));  // not a sequence
    TweenHandle running = r.Value(0, 1, 1.0f, nullptr);
    // One frame starts both running and seq, which is what makes the appends below fail.
    RunFrames(1);
    EXPECT_FALSE(other.Append(running));   // already playing on its own
    EXPECT_FALSE(seq.Append(r.Value(0, 1, 1, nullptr)));   // the sequence has started
    EXPECT_FALSE(seq.AppendInterval(-1));
    // 41 frames outlast the single 0.5 s part. Had seq taken the refused 1 s tween, it would need
    // 1.5 s and still be active.
    RunFrames(40);
    EXPECT_FALSE(seq.IsActive());
}

}  // namespace
}  // namespace bc
