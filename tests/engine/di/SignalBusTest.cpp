#include "engine/di/SignalBus.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBusInstaller.h"

namespace bc {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

struct Finished {
    bool IsWin = false;
};
struct Ping {};
struct Undeclared {};

class SignalBusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        _level = Log::Level();
        Log::SetLevel(LogLevel::Debug);
        Log::SetCapture([](LogLevel level, std::string_view line, void* user) {
            if (level == LogLevel::Debug) static_cast<std::vector<std::string>*>(user)->emplace_back(line);
        }, &debugLines);
        bus.DeclareSignal<Finished>();
        bus.DeclareSignal<Ping>();
    }
    void TearDown() override
    {
        Log::SetCapture(nullptr, nullptr);
        Log::SetLevel(_level);
    }

    SignalBus bus;
    std::vector<std::string> debugLines;
    std::vector<std::string> calls;

private:
    LogLevel _level = LogLevel::Info;
};

TEST_F(SignalBusTest, DeliversTheFiredInstanceOrAFreshDefault)
{
    const Finished* received = nullptr;
    bool isWin = true;
    const Connection withSignal = bus.Subscribe<Finished>([&](const Finished& f) {
        received = &f;
        isWin = f.IsWin;
        calls.push_back("with signal");
    });
    const Connection without = bus.Subscribe<Finished>([&] { calls.push_back("without"); });

    Finished shared;
    shared.IsWin = true;
    bus.Fire(shared);
    EXPECT_EQ(received, &shared);  // the publisher's own instance, not a copy
    EXPECT_TRUE(isWin);

    bus.Fire<Finished>();
    EXPECT_NE(received, &shared);
    EXPECT_FALSE(isWin);
    EXPECT_THAT(calls, ElementsAre("with signal", "without", "with signal", "without"));
}

TEST_F(SignalBusTest, UndeclaredOrRedeclaredSignalIsAWiringFault)
{
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"subscribed to but never declared", [&] { (void)bus.Subscribe<Undeclared>([] {}); }},
        {"fired but never declared", [&] { bus.Fire<Undeclared>(); }},
        {"declared twice", [&] { bus.DeclareSignal<Ping>(); }},
    };
    for (const auto& [message, action] : cases) {
        SCOPED_TRACE(message);
        try {
            action();
            ADD_FAILURE() << "no DiError";
        } catch (const DiError& e) {
            EXPECT_THAT(e.what(), HasSubstr(message));
        }
    }
}

TEST_F(SignalBusTest, FireWithNoSubscriberLogsUnlessOptional)
{
    struct Quiet {};
    bus.DeclareSignal<Quiet>().OptionalSubscriber();
    bus.Fire<Quiet>();
    EXPECT_TRUE(debugLines.empty());
    bus.Fire<Ping>();
    ASSERT_EQ(debugLines.size(), 1u);
    EXPECT_THAT(debugLines[0], HasSubstr("Ping"));
}

TEST_F(SignalBusTest, DispatchUsesASnapshotAndSurvivesAThrowingHandler)
{
    Connection added;
    std::vector<Connection> kept;
    kept.push_back(bus.Subscribe<Ping>([&] {
        calls.push_back("first");
        if (!added.connected()) added = bus.Subscribe<Ping>([&] { calls.push_back("added"); });
    }));
    kept.push_back(bus.Subscribe<Ping>([] { throw std::runtime_error("handler fails"); }));
    kept.push_back(bus.Subscribe<Ping>([&] { calls.push_back("last"); }));
    bus.Fire<Ping>();
    EXPECT_THAT(calls, ElementsAre("first", "last"));
    calls.clear();
    bus.Fire<Ping>();
    EXPECT_THAT(calls, ElementsAre("first", "last", "added"));
}

struct Listener final : Object {
    explicit Listener(std::vector<std::string>& c) : calls(c) {}
    void OnFinished(const Finished&) { calls.push_back("method"); }
    void OnPing() { calls.push_back("no-arg method"); }
    std::vector<std::string>& calls;
};

TEST_F(SignalBusTest, HandlersOfADestroyedOwnerAreNeverCalled)
{
    // The connections outlive the owner here, as they do between an object's death and the
    // end of its members.
    auto listener = std::make_unique<Listener>(calls);
    std::vector<Connection> kept;
    kept.push_back(bus.Subscribe<Finished>(listener.get(), &Listener::OnFinished));
    kept.push_back(bus.Subscribe<Ping>(listener.get(), &Listener::OnPing));
    // A lambda that captures the owner, guarded by naming it.
    Listener* raw = listener.get();
    kept.push_back(bus.Subscribe<Ping>([raw] { raw->calls.push_back("owned lambda"); }, raw));
    bus.Fire<Finished>();
    bus.Fire<Ping>();
    EXPECT_THAT(calls, ElementsAre("method", "no-arg method", "owned lambda"));

    listener.reset();  // destroyed without unsubscribing: ASan catches any call
    calls.clear();
    bus.Fire<Finished>();
    bus.Fire<Ping>();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(bus.SubscriberCount<Ping>(), 0u);
}

// A plain service (no engine Object) that hears the bus through `[this]`: only its connection
// stands between a fire and a dangling pointer.
struct Service {
    Service(SignalBus& bus, int& heard) : _heard(&heard)
    {
        _connection = bus.Subscribe<Ping>([this] { ++*_heard; });
    }
    int* _heard;
    Connection _connection;
};

TEST_F(SignalBusTest, ASubscriberDestroyedBeforeTheBusIsNeverCalled)
{
    int heard = 0;
    auto service = std::make_unique<Service>(bus, heard);
    bus.Fire<Ping>();
    service.reset();  // a later call would read the freed service (ASan) and count again
    bus.Fire<Ping>();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(bus.SubscriberCount<Ping>(), 0u);
}

// Unlike an Event's unsubscription, which takes effect from the next raise: a connection may
// end because an earlier handler of the same fire destroyed its holder.
TEST_F(SignalBusTest, AConnectionEndedDuringAFireIsNotCalledByTheRestOfIt)
{
    int heard = 0;
    std::unique_ptr<Service> later;
    Connection self;
    const Connection first = bus.Subscribe<Ping>([&] {
        calls.push_back("first");
        later.reset();
    });
    self = bus.Subscribe<Ping>([&] {
        calls.push_back("self");
        self.Reset();
    });
    later = std::make_unique<Service>(bus, heard);
    bus.Fire<Ping>();
    bus.Fire<Ping>();
    EXPECT_THAT(calls, ElementsAre("first", "self", "first"));
    EXPECT_EQ(heard, 0);
}

TEST_F(SignalBusTest, AConnectionEndsExactlyItsOwnHandlerAndMovesWithItsHolder)
{
    Listener listener(calls);
    Connection first = bus.Subscribe<Ping>(&listener, &Listener::OnPing);
    Connection middle = bus.Subscribe<Ping>([&] { calls.push_back("middle"); });
    Connection last = bus.Subscribe<Ping>(&listener, &Listener::OnPing);  // the same method again

    first.Reset();  // the first of two identical handlers, not the last one made
    bus.Fire<Ping>();
    EXPECT_THAT(calls, ElementsAre("middle", "no-arg method"));

    Connection moved = std::move(last);
    last.Reset();               // moved from: does nothing
    middle = std::move(moved);  // ends "middle" and takes over the method's handler
    EXPECT_FALSE(last.connected());
    EXPECT_FALSE(moved.connected());
    calls.clear();
    bus.Fire<Ping>();
    EXPECT_THAT(calls, ElementsAre("no-arg method"));

    Connection().Reset();
    middle.Reset();
    EXPECT_EQ(bus.SubscriberCount<Ping>(), 0u);
}

TEST(SignalConnection, OutlivesItsBus)
{
    int heard = 0;
    Connection connection;
    std::unique_ptr<Service> service;
    {
        SignalBus bus;
        bus.DeclareSignal<Ping>();
        connection = bus.Subscribe<Ping>([&] { ++heard; });
        service = std::make_unique<Service>(bus, heard);
        bus.Fire<Ping>();
    }
    // Both end after the bus: nothing of it is reached (ASan).
    EXPECT_TRUE(connection.connected());
    connection.Reset();
    EXPECT_FALSE(connection.connected());
    service.reset();
    EXPECT_EQ(heard, 2);
}

TEST(SignalBusInstaller, BindsOneSharedBus)
{
    DiContainer c;
    c.Install<SignalBusInstaller>();
    c.Compose();
    SignalBus& bus = c.Resolve<SignalBus>();
    EXPECT_EQ(&bus, &c.Resolve<SignalBus>());
}

}  // namespace
}  // namespace bc
