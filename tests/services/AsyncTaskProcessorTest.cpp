/*
 * Drives the processor by hand, tick by tick, and checks the order of steps, callbacks and load
 * events. Coroutines, completion callbacks and the load-complete handler write to one shared log,
 * so a single comparison settles the order across them. The newest process runs first, and an
 * earlier one continues when it has ended. The end is noticed one tick after the last yield, so n
 * steps take n + 1 ticks. Failing steps, wrong value types and broken process rules come out of
 * Tick() as exceptions, while unusable arguments are refused by Process().
 */
#include "services/AsyncTaskProcessor.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "services/TaskProcess.h"
#include "services/TaskProcessorInvariantError.h"

namespace bc {
namespace {

// `count` steps, each logged as name + step number; step i produces i, the last one `last`.
TaskProcess Steps(std::vector<std::string>* log, std::string name, int count, std::any last)
{
    // The name and the last value are parameters by value, so the coroutine keeps its own copies
    // between ticks. The log is only pointed to and must outlive the process. With a count of 0
    // the body ends without a yield.
    for (int i = 0; i < count; ++i) {
        log->push_back(name + std::to_string(i));
        // With count 3 and last 42 the values are 0, 1 and 42. An empty last value is still
        // yielded and replaces the earlier number as the current one.
        if (i + 1 < count) co_yield i;
        else co_yield last;
    }
}

// Load events are counted, and completion is also logged so that its place among the steps and
// callbacks can be checked.
class AsyncTaskProcessorTest : public ::testing::Test {
protected:
    AsyncTaskProcessorTest()
    {
        processor.SubscribeLoadStarted(IAsyncTaskProcessor::Handler::Function([this] { ++started; }));
        processor.SubscribeLoadComplete(IAsyncTaskProcessor::Handler::Function([this] {
            ++completed;
            log.push_back("complete");
        }));
    }
    std::unique_ptr<IProcess> Make(std::string name, int count, std::any last = {})
    {
        return std::make_unique<TaskProcess>(Steps(&log, std::move(name), count, std::move(last)));
    }
    std::function<void()> Done(std::string name)
    {
        // The name is captured by value because the callback runs ticks later, when the argument
        // is gone.
        return [this, name] { log.push_back(name + " done"); };
    }

    AsyncTaskProcessor processor;
    std::vector<std::string> log;
    int started = 0;
    int completed = 0;
};

TEST_F(AsyncTaskProcessorTest, LoadStartedIsRaisedOnlyWhenWorkArrivesAtAnIdleProcessor)
{
    EXPECT_FALSE(processor.IsRunning());
    processor.Process(Make("a", 1));
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(processor.IsRunning());
    // The processor is busy from the moment work is queued, before any tick, so this second
    // process raises no new start.
    processor.Process(Make("b", 1));
    EXPECT_EQ(started, 1);

    // Two processes of one step need two ticks each. The ten ticks leave idle ones at the end,
    // which must not raise completion again.
    for (int i = 0; i < 10; ++i) processor.Tick();
    EXPECT_FALSE(processor.IsRunning());
    EXPECT_EQ(completed, 1) << "once per busy period";

    const auto handler = IAsyncTaskProcessor::Handler::Function([this] { started += 100; }, this);
    processor.SubscribeLoadStarted(handler);
    // Unsubscribing takes the same handler value that was subscribed. If it had no effect, the
    // next start would bring the count to 102 instead of 2.
    processor.UnsubscribeLoadStarted(handler);
    processor.Process(Make("c", 1));
    EXPECT_EQ(started, 2);
}

TEST_F(AsyncTaskProcessorTest, ThreeStepsFinishInTheFourthTickTogetherWithLoadComplete)
{
    processor.Process(Make("a", 3), Done("a"));
    for (int tick = 1; tick <= 3; ++tick) {
        processor.Tick();
        EXPECT_EQ(completed, 0) << tick;
        EXPECT_TRUE(processor.IsRunning());
    }
    // The fourth tick resumes the coroutine past its last yield and finds the end. The callback
    // runs first, then load-complete, in the same tick.
    processor.Tick();
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "a1", "a2", "a done", "complete"}));
    EXPECT_FALSE(processor.IsRunning());
    processor.Tick();
    processor.Tick();
    EXPECT_EQ(completed, 1) << "an idle processor raises nothing";
}

TEST_F(AsyncTaskProcessorTest, ALaterWorkerRunsToItsEndBeforeTheEarlierOneContinues)
{
    for (bool queuedFromInsideAStep : {false, true}) {
        SCOPED_TRACE(queuedFromInsideAStep ? "queued by a step" : "queued between ticks");
        log.clear();
        completed = 0;
        // State is handed in as parameters, which the coroutine copies. Captures would stay in the
        // lambda object, which would then have to outlive the coroutine.
        auto first = [](std::vector<std::string>* out, bool fromInside,
                        std::function<void()> queueSecond) -> TaskProcess {
            out->push_back("a0");
            if (fromInside) queueSecond();
            co_yield 0;
            out->push_back("a1");
            co_yield 1;
        };
        auto queueSecond = [this] { processor.Process(Make("b", 2), Done("b")); };
        processor.Process(std::make_unique<TaskProcess>(first(&log, queuedFromInsideAStep, queueSecond)),
                          Done("a"));
        processor.Tick();
        // The first process has done a0 by now. The new one goes ahead of it, so a1 has to wait
        // for "b done".
        if (!queuedFromInsideAStep) queueSecond();
        for (int i = 0; i < 6; ++i) processor.Tick();
        EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0", "b1", "b done", "a1", "a done", "complete"}));
        // The start count is not reset between the rounds: one busy period each gives 1, then 2.
        // Queueing the second process adds nothing in either case.
        EXPECT_EQ(started, queuedFromInsideAStep ? 2 : 1);
    }
}

TEST_F(AsyncTaskProcessorTest, TypedCallbacksGetTheLastValueOrNothing)
{
    std::vector<std::optional<int>> ints;
    auto keepInt = [&](std::optional<int> v) { ints.push_back(v); };

    processor.Process<int>(Make("value", 3, 42), keepInt);
    // The last step yields an empty value after a 0. The callback gets nothing, so it is the last
    // value that counts, not the last one with content.
    processor.Process<int>(Make("none", 2), keepInt);
    processor.Process<int>(Make("no steps", 0), keepInt);
    // A null callback is accepted in the typed overload, while the untyped one throws on an empty
    // function, as a later test shows.
    processor.Process<int>(Make("no callback", 2, 5), nullptr);
    for (int i = 0; i < 20; ++i) processor.Tick();
    // Last in, first out: the order of the callbacks is the reverse of queueing.
    EXPECT_EQ(ints, (std::vector<std::optional<int>>{std::nullopt, std::nullopt, 42}));

    // A typed process, through its own overload.
    std::optional<std::string> text;
    auto words = [](std::vector<std::string> items) -> TypedTaskProcess<std::string> {
        for (auto& item : items) co_yield item;
    };
    std::unique_ptr<ITypedProcess<std::string>> typed =
        std::make_unique<TypedTaskProcess<std::string>>(words({"first", "last"}));
    processor.Process(std::move(typed), [&](std::optional<std::string> v) { text = v; });
    // Two items and the finishing tick make three.
    for (int i = 0; i < 3; ++i) processor.Tick();
    EXPECT_EQ(text, "last");
}

TEST_F(AsyncTaskProcessorTest, AValueOfAnotherTypeFailsTheFinishingTickButLeavesTheProcessorSound)
{
    bool called = false;
    // 2.5 is a double and the callback wants an int. The value is not converted, and the mismatch
    // shows only when the process finishes, in the second tick.
    processor.Process<int>(Make("a", 1, 2.5), [&](std::optional<int>) { called = true; });
    processor.Tick();
    EXPECT_THROW(processor.Tick(), ProcessValueCastError);
    EXPECT_FALSE(called);
    // The throwing tick still has to drop the process, or the processor would stay busy for good.
    EXPECT_FALSE(processor.IsRunning());
    EXPECT_EQ(completed, 1) << "the busy period still ends";
}

TEST_F(AsyncTaskProcessorTest, FailuresOfStepsAndBrokenInvariantsComeOutOfTick)
{
    // A step's own exception passes up unchanged; the failed process has ended.
    auto failing = []() -> TaskProcess {
        co_yield 1;
        throw std::runtime_error("step failed");
    };
    processor.Process(std::make_unique<TaskProcess>(failing()), Done("failing"));
    processor.Tick();
    EXPECT_THROW(
        {
            try {
                // The inner handler checks the message and throws again, so that the outer macro
                // can check the type.
                processor.Tick();
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "step failed");
                throw;
            }
        },
        std::runtime_error);
    // One more tick closes the failed process: its callback still runs, and load-complete follows.
    processor.Tick();
    EXPECT_EQ(log, (std::vector<std::string>{"failing done", "complete"}));

    // A process that steps again after reporting its end.
    struct Restarting : IProcess {
        int calls = 0;
        // False on the first call and true on later ones. The single Tick() below already throws,
        // so the processor asks again after a reported end to make sure of it.
        bool MoveNext() override { return ++calls != 1; }
        std::any Current() const override { return {}; }
    };
    processor.Process(std::make_unique<Restarting>(), Done("restarting"));
    EXPECT_THROW(processor.Tick(), TaskProcessorInvariantError);
    EXPECT_FALSE(processor.IsRunning());

    // Ticking the processor from inside one of its own steps would resume a running step.
    auto reentrant = [](AsyncTaskProcessor* p) -> TaskProcess {
        // The step is still running when it calls Tick(), and resuming a running coroutine is
        // undefined in C++. The processor has to notice this and throw first.
        p->Tick();
        co_yield 0;
    };
    processor.Process(std::make_unique<TaskProcess>(reentrant(&processor)));
    EXPECT_THROW(processor.Tick(), TaskProcessorInvariantError);

    EXPECT_THROW(processor.Process(Make("x", 1), std::function<void()>{}), std::invalid_argument);
    EXPECT_THROW(processor.Process(nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace bc
