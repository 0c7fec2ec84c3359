/*
 * Turns bindings into single service instances and destroys them in reverse order of creation.
 * AddProvider stores one Provider per binding and maps its contracts to it; ResolveContract looks
 * a contract up and, on first request, calls Create, whose factory may resolve further services
 * and so recurse. The stack in _resolving describes the work in progress for error messages and
 * cycle reports, while _created fixes the teardown order. Compose closes the binding phase and
 * must precede Initialize; Tick and FixedTick walk the providers in binding order.
 */
#include "engine/di/DiContainer.h"

#include <exception>

#include "engine/core/SafeCall.h"

namespace bc {

// One binding and its life. It goes from Unmade through Creating to Ready, falls back to Unmade if
// creation fails, and becomes Destroyed at teardown. A BindInstance object starts Ready and never
// enters _created, so the container neither makes nor destroys it.
struct DiContainer::Provider {
    enum class State { Unmade, Creating, Ready, Destroyed };

    std::string name;
    Creation creation = Creation::Lazy;
    MakeFn make;  // empty for BindInstance
    State state = State::Unmade;
    Made made;
    // SafeCall labels, made once at bind time.
    std::string tickWhere, fixedTickWhere, initializeWhere;
    bool receivesLifecycle = false;
};

DiContainer::DiContainer() = default;

DiContainer::~DiContainer()
{
    // A service is created after everything its factory resolved, so tearing down back to front
    // destroys every service before the services it depends on.
    _destroying = true;
    while (!_created.empty()) {
        Provider* provider = _created.back();
        _created.pop_back();
        // Marked before the object is deleted, so a request for it made during its own destructor,
        // or by a service destroyed later, gets a DiError instead of a pointer to a dying object.
        provider->state = Provider::State::Destroyed;
        provider->made.owned.reset();
    }
}

void DiContainer::AddProvider(const std::type_info& impl, Creation creation, MakeFn make,
                              std::vector<const std::type_info*> contracts, Made* instance)
{
    const std::string name = TypeName(impl);
    if (_composed) throw DiError("binding " + name + " after the scene was composed");
    // The lifecycle interfaces gather every receiver instead of naming one service, so they
    // take no part in resolution and may be bound by any number of services.
    auto isLifecycle = [](const std::type_info* contract) {
        // Compares the type_info objects, not their addresses, because one type may have more than
        // one type_info address.
        return *contract == typeid(ITickable) || *contract == typeid(IFixedTickable) ||
               *contract == typeid(IInitializable);
    };
    // Every contract is checked before anything is stored, so a clash with an earlier binding
    // leaves the container unchanged.
    for (const std::type_info* contract : contracts)
        if (!isLifecycle(contract) && _contracts.contains(std::type_index(*contract)))
            throw DiError(TypeName(*contract) + " is bound twice (again by " + name + ")");

    auto provider = std::make_unique<Provider>();
    provider->name = name;
    provider->creation = creation;
    provider->make = std::move(make);
    provider->tickWhere = name + ".Tick";
    provider->fixedTickWhere = name + ".FixedTick";
    provider->initializeWhere = name + ".Initialize";
    // The slot's index is the contract's position in the full list, lifecycle types included,
    // because Describe fills Made::contracts in that same order. With {ITickable, IFoo}, IFoo gets
    // index 1 and ITickable gets no slot.
    for (std::size_t i = 0; i < contracts.size(); ++i) {
        if (isLifecycle(contracts[i]))
            provider->receivesLifecycle = true;
        else
            _contracts.emplace(std::type_index(*contracts[i]), Slot{provider.get(), i});
    }
    if (instance) {
        provider->made = std::move(*instance);
        provider->state = Provider::State::Ready;
    }
    // Held by unique_ptr so that a Provider keeps its address when the vector grows; the slots and
    // _created point straight at it.
    _providers.push_back(std::move(provider));
}

// Outermost request first: a component that asked for A, which asked for B, reads "Component -> A
// -> B".
std::string DiContainer::Chain() const
{
    std::string chain;
    for (const Frame& frame : _resolving) {
        if (!chain.empty()) chain += " -> ";
        chain += frame.name;
    }
    return chain;
}

// The result points to the contract's own subobject, so it may be cast back only to that exact
// type, as Resolve and TryResolve do.
void* DiContainer::ResolveContract(const std::type_info& type, bool required)
{
    auto it = _contracts.find(std::type_index(type));
    if (it == _contracts.end()) {
        if (!required) return nullptr;
        std::string message = "no binding for " + TypeName(type);
        if (!_resolving.empty()) message += " requested by " + _resolving.back().name;
        if (_resolving.size() > 1) message += " (" + Chain() + ")";
        throw DiError(message);
    }
    Provider& provider = *it->second.provider;
    switch (provider.state) {
    case Provider::State::Ready: break;
    case Provider::State::Unmade: Create(provider); break;
    case Provider::State::Creating: {
        // Only the loop itself is reported. If the stack is Component, A, B and B asks for A,
        // copying starts at A and gives "A -> B -> ", and the final name closes it as "A -> B ->
        // A".
        std::string cycle;
        bool inCycle = false;
        for (const Frame& frame : _resolving) {
            inCycle = inCycle || frame.provider == &provider;
            if (inCycle) cycle += frame.name + " -> ";
        }
        throw DiError("cycle: " + cycle + provider.name);
    }
    case Provider::State::Destroyed:
        throw DiError(provider.name + " was requested after it was destroyed");
    }
    return provider.made.contracts[it->second.contract];
}

void DiContainer::Create(Provider& provider)
{
    if (_destroying) throw DiError(provider.name + " was requested while the container is being destroyed");
    // Set before the factory runs, so a dependency that leads back here is seen as a cycle instead
    // of recursing without end.
    provider.state = Provider::State::Creating;
    _resolving.push_back({&provider, provider.name});
    // Leaves the provider creatable again when its factory fails, so the error is reported for
    // what really went wrong and not as a cycle on a later request.
    struct Unwind {
        DiContainer& container;
        Provider& provider;
        ~Unwind()
        {
            // Runs on success and on failure alike. After success the state is already Ready, so
            // only the stack entry is removed.
            container._resolving.pop_back();
            if (provider.state == Provider::State::Creating) provider.state = Provider::State::Unmade;
        }
    } unwind{*this, provider};

    Made made;
    try {
        made = provider.make(*this);
    } catch (const DiError&) {
        // Already worded where it arose, with the deeper frames still on the stack; wrapping it at
        // each level would only repeat the chain.
        throw;
    } catch (const std::exception& e) {
        // `unwind` lives outside the try block, so the failing provider is still on the stack and
        // Chain() ends with its name.
        throw DiError("creating " + Chain() + " failed: " + e.what());
    } catch (...) {
        throw DiError("creating " + Chain() + " failed: unknown exception");
    }
    // Throwing before the state becomes Ready lets Unwind set it back to Unmade, so no null
    // service is ever handed out.
    if (!made.owned) throw DiError("the factory of " + Chain() + " made nothing");
    provider.made = std::move(made);
    provider.state = Provider::State::Ready;
    _created.push_back(&provider);
}

void DiContainer::Compose()
{
    if (_composed) throw DiError("the scene is composed twice");
    // By index, since bindings are still accepted here and a factory that adds one may reallocate
    // the vector. The Unmade test skips services already created as somebody's dependency.
    for (std::size_t i = 0; i < _providers.size(); ++i)
        if (_providers[i]->creation == Creation::Eager && _providers[i]->state == Provider::State::Unmade)
            Create(*_providers[i]);
    // A receiver bound for on-first-request that nothing has asked for would otherwise never
    // get the calls the container promises it.
    for (std::size_t i = 0; i < _providers.size(); ++i)
        if (_providers[i]->receivesLifecycle && _providers[i]->state == Provider::State::Unmade)
            Create(*_providers[i]);
    // Set last: if a factory throws, the container does not count as composed and Initialize
    // refuses to run.
    _composed = true;
}

void DiContainer::Inject(IInjectable& component)
{
    // The frame has no provider, so it can never match in the cycle search; it only lends the
    // component's name to error messages.
    _resolving.push_back({nullptr, TypeName(typeid(component))});
    struct Unwind {
        std::vector<Frame>& resolving;
        ~Unwind() { resolving.pop_back(); }
    } unwind{_resolving};
    try {
        component.Construct(*this);
    } catch (const DiError&) {
        throw;
    } catch (const std::exception& e) {
        throw DiError(Chain() + ".Construct failed: " + e.what());
    }
}

void DiContainer::Initialize()
{
    if (!_composed) throw DiError("Initialize before the scene was composed");
    if (_initialized) return;
    // Set before the loop, so a receiver that calls Initialize again returns at once instead of
    // starting a second round.
    _initialized = true;
    // By index: a receiver may resolve (and so create) services while it runs.
    for (std::size_t i = 0; i < _providers.size(); ++i) {
        // Compose has already made every lifecycle receiver, so a service first created during
        // this walk has no Initialize call to miss.
        const Provider* provider = _providers[i].get();
        IInitializable* receiver = provider->made.initializable;
        if (provider->state == Provider::State::Ready && receiver)
            SafeCall(provider->initializeWhere.c_str(), [receiver] { receiver->Initialize(); });
    }
}

// Relies on the provider's state, not on _composed: whatever is Ready and was bound as ITickable
// is called, bound instances included.
void DiContainer::Tick()
{
    for (std::size_t i = 0; i < _providers.size(); ++i) {
        const Provider* provider = _providers[i].get();
        ITickable* receiver = provider->made.tickable;
        if (provider->state == Provider::State::Ready && receiver)
            SafeCall(provider->tickWhere.c_str(), [receiver] { receiver->Tick(); });
    }
}

void DiContainer::FixedTick()
{
    for (std::size_t i = 0; i < _providers.size(); ++i) {
        const Provider* provider = _providers[i].get();
        // Separate from the tickable pointer: a service bound under both interfaces is called by
        // both walks, one bound under a single interface by that one alone.
        IFixedTickable* receiver = provider->made.fixedTickable;
        if (provider->state == Provider::State::Ready && receiver)
            SafeCall(provider->fixedTickWhere.c_str(), [receiver] { receiver->FixedTick(); });
    }
}

}  // namespace bc
