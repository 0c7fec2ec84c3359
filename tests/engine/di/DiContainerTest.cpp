/*
 * Checks the dependency container from binding through composition to destruction: Compose creates
 * what must exist, Resolve and Inject hand the instances out, and the end of the container takes
 * them down. Factories and constructors receive the container itself, so a nested Resolve is how
 * one service asks for another, and both the creation order and the chains in the error messages
 * come out of that nesting. Bindings have to precede Compose, and Initialize has to follow it;
 * breaking either order is tested as a fault. No container is shared between tests.
 */
#include "engine/di/DiContainer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace bc {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Owned by the test, bound as an instance: services write their lifecycle into it, also from
// their destructors, so it must outlive the container.
struct Journal {
    std::vector<std::string> lines;
};

// A service that notes its creation and destruction.
template <int N>
struct Noted {
    // N is not used in the body: it makes Noted<1> and Noted<2> distinct types, so each can have
    // its own binding. The body reads the member `name`, because the parameter has already been
    // moved from.
    explicit Noted(Journal& j, std::string n) : journal(j), name(std::move(n)) { journal.lines.push_back("+" + name); }
    virtual ~Noted() { journal.lines.push_back("-" + name); }
    Journal& journal;
    std::string name;
};

class IFoo {
public:
    virtual ~IFoo() = default;
    virtual int Foo() const = 0;
};
class IBar {
public:
    virtual ~IBar() = default;
    virtual int Bar() const = 0;
};
// Two non-empty bases: IBar* sits at an offset from Multi*, so a reinterpreted pointer breaks.
class Multi final : public IFoo, public IBar {
public:
    int Foo() const override { return 1; }
    int Bar() const override { return 2; }
};

TEST(DiContainer, OneInstanceSharedByEveryContractWithRightPointers)
{
    DiContainer c;
    int made = 0;
    // The first type is the one created, the rest are the contracts it is resolved by; Multi is
    // also listed as its own contract and is requested that way below.
    c.BindSingle<Multi, IFoo, IBar, Multi>(DiContainer::Lazy, [&made](DiContainer&) {
        ++made;
        return std::make_unique<Multi>();
    });
    c.Compose();

    Multi& multi = c.Resolve<Multi>();
    IBar& bar = c.Resolve<IBar>();
    // The static_cast applies the offset of the IBar base, so this fails if the container hands
    // out the object's start address as an IBar*.
    EXPECT_EQ(&bar, static_cast<IBar*>(&multi));
    EXPECT_EQ(&c.Resolve<IFoo>(), static_cast<IFoo*>(&multi));
    EXPECT_EQ(bar.Bar(), 2);
    EXPECT_EQ(c.Resolve<IFoo>().Foo(), 1);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(c.TryResolve<IBar>(), &bar);
    // Journal has no binding here: TryResolve answers null where Resolve would throw.
    EXPECT_EQ(c.TryResolve<Journal>(), nullptr);
}

TEST(DiContainer, EagerAtCompositionLazyOnFirstRequest)
{
    struct Case {
        Creation creation;
        bool madeByCompose;
    };
    for (const Case& tc : {Case{Creation::Eager, true}, Case{Creation::Lazy, false}}) {
        SCOPED_TRACE(tc.madeByCompose ? "eager" : "lazy");
        DiContainer c;
        int made = 0;
        c.BindSingle<Multi, IFoo>(tc.creation, [&made](DiContainer&) {
            ++made;
            return std::make_unique<Multi>();
        });
        c.Compose();
        // For the lazy case the count is still 0 here, goes to 1 at the first Resolve and stays
        // there at the second.
        EXPECT_EQ(made, tc.madeByCompose ? 1 : 0);
        c.Resolve<IFoo>();
        c.Resolve<IFoo>();
        EXPECT_EQ(made, 1);
    }
}

TEST(DiContainer, CreatesAfterDependenciesAndDestroysInReverse)
{
    Journal journal;
    using A = Noted<1>;
    using B = Noted<2>;
    using C = Noted<3>;
    using X = Noted<4>;
    using Y = Noted<5>;
    {
        DiContainer c;
        // The journal lives on the stack, so the container may only refer to a bound instance and
        // must not delete it.
        c.BindInstance(&journal);
        // Binding order X, C, B, A, Y; C needs B, B needs A.
        c.BindSingle<X>(DiContainer::Eager, [](DiContainer& d) { return std::make_unique<X>(d.Resolve<Journal>(), "X"); });
        c.BindSingle<C>(DiContainer::Eager, [](DiContainer& d) {
            // The result is dropped: the call only forces B to exist before C's constructor writes
            // its line.
            d.Resolve<B>();
            return std::make_unique<C>(d.Resolve<Journal>(), "C");
        });
        c.BindSingle<B>(DiContainer::Lazy, [](DiContainer& d) {
            d.Resolve<A>();
            return std::make_unique<B>(d.Resolve<Journal>(), "B");
        });
        c.BindSingle<A>(DiContainer::Lazy, [](DiContainer& d) { return std::make_unique<A>(d.Resolve<Journal>(), "A"); });
        c.BindSingle<Y>(DiContainer::Eager, [](DiContainer& d) { return std::make_unique<Y>(d.Resolve<Journal>(), "Y"); });
        c.Compose();
        // The eager X comes first. C's factory then asks for B, whose factory asks for A, so the
        // lines appear as the calls unwind: A, B, C. Y follows.
        EXPECT_THAT(journal.lines, ElementsAre("+X", "+A", "+B", "+C", "+Y"));
        journal.lines.clear();
    }
    // The reverse of creation, not of binding. Reversed binding order would be Y, A, B, C, X and
    // would destroy A while B and C, which need it, were still alive.
    EXPECT_THAT(journal.lines, ElementsAre("-Y", "-C", "-B", "-A", "-X"));
}

// Wiring faults, each a DiError whose message names the chain.
struct Missing {};
// Bound without a factory below, so the container builds it and passes itself to the constructor;
// Throwing, bound the same way, is built by its default constructor.
struct NeedsMissing {
    explicit NeedsMissing(DiContainer& c) { c.Resolve<Missing>(); }
};
struct Outer {
    explicit Outer(DiContainer& c) { c.Resolve<NeedsMissing>(); }
};
struct CycleB;
struct CycleA {
    explicit CycleA(DiContainer& c);
};
struct CycleB {
    explicit CycleB(DiContainer& c) { c.Resolve<CycleA>(); }
};
// Defined down here because the two constructors ask for each other and CycleB must be complete
// first.
CycleA::CycleA(DiContainer& c) { c.Resolve<CycleB>(); }
struct Throwing {
    Throwing() { throw std::runtime_error("boom"); }
};
struct Component final : IInjectable {
    void Construct(DiContainer& c) override { c.Resolve<Missing>(); }
};

TEST(DiContainer, WiringFaultsNameTheChain)
{
    struct Case {
        const char* name;
        std::function<void(DiContainer&)> wire;  // ends with the call that must throw
        const char* message;
        bool retry;  // the same fault again, not a stale cycle, when composed a second time
    };
    const Case cases[] = {
        {"missing", [](DiContainer& c) { c.BindSingle<NeedsMissing>(DiContainer::Eager); c.Compose(); },
         "no binding for Missing requested by NeedsMissing", true},
        {"missing deep",
         [](DiContainer& c) {
             // Two creations are under way when Missing is not found, so the message adds the
             // whole path in brackets after the nearest requester. With a single link, as in the
             // case above, there is no path to add.
             c.BindSingle<Outer>(DiContainer::Eager);
             c.BindSingle<NeedsMissing>(DiContainer::Lazy);
             c.Compose();
         },
         "no binding for Missing requested by NeedsMissing (Outer -> NeedsMissing)", true},
        {"cycle",
         [](DiContainer& c) {
             // CycleA is still being created when CycleB asks for it again; without a check for
             // that the two would recurse without end.
             c.BindSingle<CycleA>(DiContainer::Eager);
             c.BindSingle<CycleB>(DiContainer::Lazy);
             c.Compose();
         },
         "cycle: CycleA -> CycleB -> CycleA", true},
        {"throwing constructor", [](DiContainer& c) { c.BindSingle<Throwing>(DiContainer::Eager); c.Compose(); },
         "creating Throwing failed: boom", true},
        {"null factory result",
         [](DiContainer& c) {
             // Resolve returns a reference, so an empty result has to be refused at creation.
             c.BindSingle<Multi, IFoo>(DiContainer::Eager, [](DiContainer&) { return std::unique_ptr<Multi>(); });
             c.Compose();
         },
         "the factory of Multi made nothing", true},
        {"bound twice",
         [](DiContainer& c) {
             // The second BindSingle itself throws, without any Compose. IBar is new there, so
             // only IFoo is reported.
             c.BindSingle<Multi, IFoo>(DiContainer::Lazy);
             c.BindSingle<Multi, IBar, IFoo>(DiContainer::Lazy);
         },
         "IFoo is bound twice (again by Multi)", false},
        {"null instance", [](DiContainer& c) { c.BindInstance<Journal>(nullptr); }, "BindInstance<Journal>: the instance is null",
         false},
        {"binding after composition",
         [](DiContainer& c) {
             c.Compose();
             c.BindSingle<Multi>(DiContainer::Lazy);
         },
         "binding Multi after the scene was composed", false},
        {"injected component",
         [](DiContainer& c) {
             // The component is never bound, yet it must be named as the requester when its
             // Construct fails.
             Component component;
             c.Inject(component);
         },
         "no binding for Missing requested by Component", false},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        DiContainer c;
        // Only DiError is caught and the whole text is compared, so the runtime_error from
        // Throwing has to arrive wrapped, with its "boom" kept.
        try {
            tc.wire(c);
            ADD_FAILURE() << "no DiError";
        } catch (const DiError& e) {
            EXPECT_EQ(std::string(e.what()), tc.message);
        }
        // A failed Compose must not count as done, and must take the unfinished types off the
        // chain; if Outer stayed on it, the second attempt would report a cycle instead of the
        // missing binding.
        if (tc.retry) {
            try {
                c.Compose();
                ADD_FAILURE() << "no DiError on retry";
            } catch (const DiError& e) {
                EXPECT_EQ(std::string(e.what()), tc.message);
            }
        }
    }
}

// Lifecycle receivers: `Throws` fails every call; the others must still be called.
struct Receiver : ITickable, IFixedTickable, IInitializable {
    explicit Receiver(bool throws) : _throws(throws) {}
    void Tick() override { Count(ticks); }
    void FixedTick() override { Count(fixedTicks); }
    void Initialize() override { Count(initializes); }
    // Counts before throwing, so that calls to a failing receiver show up in the totals too.
    void Count(int& n)
    {
        ++n;
        if (_throws) throw std::runtime_error("receiver fails");
    }
    int ticks = 0, fixedTicks = 0, initializes = 0;
    bool _throws;
};
struct Thrower final : Receiver {
    Thrower() : Receiver(true) {}
};
struct Steady final : Receiver {
    Steady() : Receiver(false) {}
};
struct Unlisted final : Receiver {  // a receiver bound under none of the lifecycle interfaces
    Unlisted() : Receiver(false) {}
};
struct TickOnly final : Receiver {
    TickOnly() : Receiver(false) {}
};

TEST(DiContainer, LifecycleCallsReachEveryReceiverOnceEach)
{
    DiContainer c;
    c.BindSingle<Thrower, ITickable, IFixedTickable, IInitializable, Thrower>(DiContainer::Eager);
    // Lazy and never requested: the container still has to tick it, so composition makes it.
    c.BindSingle<Steady, ITickable, IFixedTickable, IInitializable, Steady>(DiContainer::Lazy);
    c.BindSingle<TickOnly, ITickable, TickOnly>(DiContainer::Eager);
    c.BindSingle<Unlisted>(DiContainer::Eager);
    EXPECT_THROW(c.Initialize(), DiError);  // not composed yet
    c.Compose();
    // Thrower throws from this call and from each tick below, and nothing here catches it: the
    // container has to contain the exception and go on to the others.
    c.Initialize();
    c.Initialize();  // only once
    for (int frame = 0; frame < 3; ++frame) c.Tick();
    c.FixedTick();

    struct Expect {
        Receiver& receiver;
        int ticks, fixedTicks, initializes;
    };
    // Three Tick calls, one FixedTick, and two Initialize calls that count as one. TickOnly and
    // Unlisted inherit all three interfaces but stay at 0 where they were not bound: the contract
    // list decides, not the base classes.
    const Expect expected[] = {
        {c.Resolve<Thrower>(), 3, 1, 1},
        {c.Resolve<Steady>(), 3, 1, 1},
        {c.Resolve<TickOnly>(), 3, 0, 0},
        {c.Resolve<Unlisted>(), 0, 0, 0},
    };
    for (const Expect& e : expected) {
        // Receiver is polymorphic, so typeid on the reference gives the derived type and the trace
        // names Thrower or Steady.
        SCOPED_TRACE(TypeName(typeid(e.receiver)));
        EXPECT_EQ(e.receiver.ticks, e.ticks);
        EXPECT_EQ(e.receiver.fixedTicks, e.fixedTicks);
        EXPECT_EQ(e.receiver.initializes, e.initializes);
    }
}

TEST(DiContainer, InjectAndInstallersUseTheSameInstances)
{
    struct Installer final : IInstaller {
        void InstallBindings(DiContainer& c) override { c.BindSingle<Multi, IFoo, IBar>(DiContainer::Eager); }
    };
    struct Screen final : IInjectable {
        void Construct(DiContainer& c) override
        {
            foo = &c.Resolve<IFoo>();
            bar = c.TryResolve<IBar>();
        }
        IFoo* foo = nullptr;
        IBar* bar = nullptr;
    };
    DiContainer c;
    c.Install<Installer>();
    c.Compose();
    Screen screen;
    c.Inject(screen);
    // Needed before the next check, where two null pointers would compare equal.
    ASSERT_NE(screen.foo, nullptr);
    // Going down to Multi and up to IBar gives the address of the IBar part of that same object,
    // so equality proves one shared instance.
    EXPECT_EQ(screen.bar, static_cast<IBar*>(static_cast<Multi*>(screen.foo)));
}

}  // namespace
}  // namespace bc
