// Event::Connect: the connection the screens, the press input and the garage's parts hold.
#include "engine/core/Event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace bc {
namespace {

using ::testing::ElementsAre;

TEST(EventConnect, EndsExactlyItsOwnSubscriptionFromTheNextRaise)
{
    Event<int> event;
    std::vector<std::string> calls;
    // Copies of one delegate compare equal: only the connections tell the two apart.
    const auto same = Event<int>::Handler::Function([&](int) { calls.push_back("same"); });
    Connection first = event.Connect(same);
    Connection last;
    const Connection other = event.Connect(Event<int>::Handler::Function([&](int) {
        calls.push_back("other");
        last.Reset();  // this raise still reaches it: the list was copied when the raise began
    }));
    last = event.Connect(same);

    first.Reset();  // the first of the two, not the last one made as Unsubscribe would take
    event.Raise("test", 0);
    event.Raise("test", 0);
    EXPECT_THAT(calls, ElementsAre("other", "same", "other"));
}

TEST(EventConnect, FollowsAMovedEventAndOutlivesADestroyedOne)
{
    int heard = 0;
    auto event = std::make_unique<Event<>>();
    Connection connection = event->Connect(Event<>::Handler::Function([&] { ++heard; }));
    Event<> moved = std::move(*event);
    event.reset();
    Event<> copy = moved;  // gets the handler; the connection stays with the original list
    moved.Raise("test");
    connection.Reset();
    moved.Raise("test");
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(moved.HandlerCount(), 0u);
    EXPECT_EQ(copy.HandlerCount(), 1u);

    {
        Event<> gone;
        connection = gone.Connect(Event<>::Handler::Function([&] { ++heard; }));
    }
    connection.Reset();  // its event is gone: nothing is reached (ASan)
    EXPECT_FALSE(connection.connected());
}

}  // namespace
}  // namespace bc
