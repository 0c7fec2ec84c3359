#include "messaging/EventManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "messaging/GameEvents.h"
#include "messaging/GameEventsHandler.h"
#include "engine/di/SignalBus.h"

namespace bc {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Calls = std::vector<std::string>;

// A receiver that is not an engine Object: it must unregister itself.
struct Plain {
    Plain(Calls& c, std::string n) : calls(c), name(std::move(n)) {}
    void OnGameOver(GameOverEvent&) { calls.push_back(name); }
    void OnGameStart(const GameStartEvent&) { calls.push_back(name + " start"); }
    void OnAnyEvent(GameEvent&) { calls.push_back(name + " base"); }
    Calls& calls;
    std::string name;
};

// A receiver that is an engine Object: the bus checks that it is alive before each call.
struct Live final : Object, Plain {
    using Plain::Plain;
};

class EventManagerTest : public ::testing::Test {
protected:
    void TearDown() override { EventManager::Clear(); }
    Calls calls;
    GameOverEvent gameOver;
};

TEST_F(EventManagerTest, BroadcastWithoutListenersDoesNothing)
{
    EventManager::Broadcast(gameOver);
    EXPECT_EQ(EventManager::EventClassCount(), 0u);
}

TEST_F(EventManagerTest, SameListenerTwiceRegistersOnceAndOneRemovalEndsIt)
{
    Plain a(calls, "A");
    EventManager::AddListener<GameOverEvent>(&a, &Plain::OnGameOver);
    EventManager::AddListener<GameOverEvent>(&a, &Plain::OnGameOver);  // a newly made identical pair
    EventManager::Broadcast(gameOver);
    EXPECT_THAT(calls, ElementsAre("A"));

    EventManager::RemoveListener<GameOverEvent>(&a, &Plain::OnGameOver);
    EXPECT_EQ(EventManager::ListenerCount<GameOverEvent>(), 0u);
    EXPECT_EQ(EventManager::EventClassCount(), 0u);  // the last removal takes the class entry along
    calls.clear();
    EventManager::Broadcast(gameOver);
    EXPECT_THAT(calls, IsEmpty());
}

TEST_F(EventManagerTest, RemovingOneOfSeveralKeepsTheOthersInOrder)
{
    Plain a(calls, "A"), b(calls, "B"), c(calls, "C"), never(calls, "never");
    for (Plain* p : {&a, &b, &c}) EventManager::AddListener<GameOverEvent>(p, &Plain::OnGameOver);
    // Never added: neither this object nor this method of a registered one.
    EventManager::RemoveListener<GameOverEvent>(&never, &Plain::OnGameOver);
    EventManager::RemoveListener<GameEvent>(&a, &Plain::OnAnyEvent);
    EXPECT_EQ(EventManager::ListenerCount<GameOverEvent>(), 3u);

    EventManager::RemoveListener<GameOverEvent>(&b, &Plain::OnGameOver);
    EventManager::Broadcast(gameOver);
    EXPECT_THAT(calls, ElementsAre("A", "C"));
}

// Changes made during a broadcast take effect from the next one.
struct Reentrant {
    Reentrant(Calls& c, Plain& later, Plain& added) : calls(c), _later(later), _added(added) {}
    void OnGameOver(GameOverEvent&)
    {
        calls.push_back("R");
        EventManager::RemoveListener<GameOverEvent>(this, &Reentrant::OnGameOver);
        EventManager::RemoveListener<GameOverEvent>(&_later, &Plain::OnGameOver);
        EventManager::AddListener<GameOverEvent>(&_added, &Plain::OnGameOver);
    }
    Calls& calls;
    Plain& _later;
    Plain& _added;
};

TEST_F(EventManagerTest, ChangesDuringABroadcastWaitForTheNextOne)
{
    Plain a(calls, "A"), later(calls, "later"), added(calls, "added");
    Reentrant r(calls, later, added);
    EventManager::AddListener<GameOverEvent>(&a, &Plain::OnGameOver);
    EventManager::AddListener<GameOverEvent>(&r, &Reentrant::OnGameOver);
    EventManager::AddListener<GameOverEvent>(&later, &Plain::OnGameOver);
    EventManager::Broadcast(gameOver);
    EXPECT_THAT(calls, ElementsAre("A", "R", "later"));
    calls.clear();
    EventManager::Broadcast(gameOver);
    EXPECT_THAT(calls, ElementsAre("A", "added"));
}

TEST_F(EventManagerTest, OnlyListenersOfTheExactClassAreCalled)
{
    Plain a(calls, "A");
    EventManager::AddListener<GameOverEvent>(&a, &Plain::OnGameOver);
    EventManager::AddListener<GameStartEvent>(&a, &Plain::OnGameStart);
    EventManager::AddListener<GameEvent>(&a, &Plain::OnAnyEvent);  // a base class: not a match
    GameEvent& asBase = gameOver;  // looked up by the dynamic class
    EventManager::Broadcast(asBase);
    EXPECT_THAT(calls, ElementsAre("A"));
}

TEST_F(EventManagerTest, ThrowingListenerDoesNotStopTheOthers)
{
    struct Failing {
        void OnGameOver(GameOverEvent&) { throw std::runtime_error("listener fails"); }
    } failing;
    Plain a(calls, "A"), b(calls, "B");
    EventManager::AddListener<GameOverEvent>(&a, &Plain::OnGameOver);
    EventManager::AddListener<GameOverEvent>(&failing, &Failing::OnGameOver);
    EventManager::AddListener<GameOverEvent>(&b, &Plain::OnGameOver);
    EventManager::Broadcast(gameOver);
    EXPECT_THAT(calls, ElementsAre("A", "B"));
}

// Destroyed without unregistering, before or during a broadcast: never called (ASan would
// report the dangling call), and the entry is dropped.
struct Destroyer {
    void OnGameOver(GameOverEvent&) { victim.reset(); }
    std::unique_ptr<Live> victim;
};

TEST_F(EventManagerTest, DestroyedObjectReceiverIsNeverCalled)
{
    auto gone = std::make_unique<Live>(calls, "gone");
    Destroyer destroyer{std::make_unique<Live>(calls, "victim")};
    Live survivor(calls, "survivor");
    EventManager::AddListener<GameOverEvent>(gone.get(), &Live::OnGameOver);
    EventManager::AddListener<GameOverEvent>(&destroyer, &Destroyer::OnGameOver);
    EventManager::AddListener<GameOverEvent>(destroyer.victim.get(), &Live::OnGameOver);
    EventManager::AddListener<GameOverEvent>(&survivor, &Live::OnGameOver);
    gone.reset();

    EventManager::Broadcast(gameOver);
    EXPECT_THAT(calls, ElementsAre("survivor"));
    EXPECT_EQ(EventManager::ListenerCount<GameOverEvent>(), 2u);  // destroyer and survivor
}

TEST_F(EventManagerTest, NewObjectAtADeadReceiversAddressRegistersAfresh)
{
    // The same storage for two objects in turn, as an allocator reusing a freed block would.
    alignas(Live) unsigned char storage[sizeof(Live)];
    Live* first = new (storage) Live(calls, "first");
    EventManager::AddListener<GameOverEvent>(first, &Live::OnGameOver);
    first->~Live();  // never unregistered
    Live* second = new (storage) Live(calls, "second");
    ASSERT_EQ(static_cast<void*>(first), static_cast<void*>(second));
    EventManager::AddListener<GameOverEvent>(second, &Live::OnGameOver);
    EventManager::Broadcast(gameOver);
    EXPECT_THAT(calls, ElementsAre("second"));
    second->~Live();
}

TEST_F(EventManagerTest, SubscriptionUnregistersWhenItEnds)
{
    Plain a(calls, "A");
    Connection kept;
    {
        Connection scoped = EventManager::Connect<GameOverEvent>(&a, &Plain::OnGameOver);
        kept = EventManager::Connect<GameStartEvent>(&a, &Plain::OnGameStart);
        EXPECT_EQ(EventManager::EventClassCount(), 2u);
    }
    EXPECT_EQ(EventManager::ListenerCount<GameOverEvent>(), 0u);
    EXPECT_EQ(EventManager::ListenerCount<GameStartEvent>(), 1u);
    kept.Reset();
    EXPECT_EQ(EventManager::EventClassCount(), 0u);
}

// The shared GameOverEvent travels on the signal bus as well; firing without an instance
// delivers a fresh one, whatever the shared one holds.
TEST_F(EventManagerTest, GameOverFiredWithoutInstanceReadsLost)
{
    SignalBus bus;
    bus.DeclareSignal<GameOverEvent>();
    std::vector<bool> seen;
    const Connection connection = bus.Subscribe<GameOverEvent>([&](const GameOverEvent& e) { seen.push_back(e.IsWin); });
    GameOverEvent& shared = GameEventsHandler::GameOverEvent();
    EXPECT_EQ(&shared, &GameEventsHandler::GameOverEvent());
    shared.IsWin = true;
    bus.Fire(shared);
    bus.Fire<GameOverEvent>();
    EXPECT_THAT(seen, ElementsAre(true, false));
    shared.IsWin = false;
}

}  // namespace
}  // namespace bc
