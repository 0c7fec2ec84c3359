#pragma once
// The scene's dependency-injection container: every service is a single instance, bound under
// one or more contract types (its interfaces and, where asked, its own class), created eagerly
// at composition or on first request, and destroyed with the container in reverse creation
// order. The container owns the services it creates; instances bound with BindInstance belong
// to somebody else (the content or the scene) and live as long as the scene.
//
// A scene is wired in this order:
//   1. Install(...) every installer: bindings only.
//   2. Compose(): creates the eager services in binding order, each after the services its
//      factory resolves, then every lifecycle receiver (ITickable, IFixedTickable,
//      IInitializable) that nobody has asked for yet, since the container has to call it.
//   3. Inject(component) for every scene component that implements IInjectable.
//   4. Initialize(): every IInitializable once.
//   5. Tick() every frame, FixedTick() every physics step.
// A missing binding, a dependency cycle or a service whose construction throws is a DiError
// naming the chain of services; it ends start-up. Once composed, no bindings are added.
//
// ITickable, IFixedTickable and IInitializable among the contracts make the service a receiver
// of those calls; they gather all receivers, so they are not resolvable themselves.
//
// Contracts are plain types: Resolve<IWheelsController>() answers the same object as
// Resolve<WheelsController>() when both are bound, and the pointer for each contract is the one
// the compiler's static_cast gives at creation, so multiple inheritance is handled correctly.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/di/DiError.h"
#include "engine/di/IInjectable.h"
#include "engine/di/IInstaller.h"
#include "engine/di/Lifecycle.h"
#include "engine/di/TypeName.h"

namespace bc {

enum class Creation { Eager, Lazy };

class DiContainer {
public:
    static constexpr Creation Eager = Creation::Eager;
    static constexpr Creation Lazy = Creation::Lazy;  // made on first request

    DiContainer();
    ~DiContainer();
    DiContainer(const DiContainer&) = delete;
    DiContainer& operator=(const DiContainer&) = delete;

    // Binds one Impl, created by `factory(DiContainer&) -> std::unique_ptr<Impl>`, under every
    // type of Contracts (Impl itself only when it is listed; an empty list means Impl alone).
    // The factory resolves the constructor's inputs from the container it is given.
    template <class Impl, class... Contracts, class Factory>
        requires std::is_invocable_v<Factory&, DiContainer&>
    void BindSingle(Creation creation, Factory&& factory);

    // As above, constructed as Impl(DiContainer&) if it has that constructor, else Impl().
    template <class Impl, class... Contracts>
    void BindSingle(Creation creation);

    // Binds an object the container does not own (a settings record, a scene component) under
    // Contracts (T alone when empty). It must outlive the container: it lives as long as the
    // scene. A null instance is a wiring fault and throws at once.
    template <class T, class... Contracts>
    void BindInstance(T* instance);

    void Install(IInstaller& installer) { installer.InstallBindings(*this); }
    template <class Installer>
    void Install()
    {
        Installer installer;
        Install(installer);
    }

    template <class T>
    bool IsBound() const
    {
        return _contracts.contains(std::type_index(typeid(T)));
    }
    // The service bound as T, created now if needed. Throws DiError when T is unbound.
    template <class T>
    T& Resolve()
    {
        return *static_cast<T*>(ResolveContract(typeid(T), true));
    }
    // Null when T is unbound; a bound service that cannot be created still throws.
    template <class T>
    T* TryResolve()
    {
        return static_cast<T*>(ResolveContract(typeid(T), false));
    }

    void Compose();
    // Calls component.Construct(*this); resolution errors inside name the component.
    void Inject(IInjectable& component);
    // Every IInitializable once, in binding order; one that throws aborts only itself.
    void Initialize();
    // Every created ITickable / IFixedTickable, in binding order; one that throws is logged
    // and the others still run.
    void Tick();
    void FixedTick();

    bool composed() const { return _composed; }

private:
    // What a factory hands back: the owned object and the pointer for each contract, computed
    // with static_cast while the type is still known.
    struct Made {
        std::unique_ptr<void, void (*)(void*)> owned{nullptr, nullptr};
        std::vector<void*> contracts;
        ITickable* tickable = nullptr;
        IFixedTickable* fixedTickable = nullptr;
        IInitializable* initializable = nullptr;
    };
    using MakeFn = std::function<Made(DiContainer&)>;
    struct Provider;
    struct Slot {
        Provider* provider;
        std::size_t contract;
    };
    struct Frame {
        const Provider* provider;  // null for an injected component
        std::string name;
    };

    template <class L, class... Contracts>
    static constexpr bool Lists()
    {
        return (std::is_same_v<L, Contracts> || ...);
    }
    template <class Impl, class... Contracts>
    static Made Describe(Impl* object, bool owned);

    void AddProvider(const std::type_info& impl, Creation creation, MakeFn make,
                     std::vector<const std::type_info*> contracts, Made* instance);
    void* ResolveContract(const std::type_info& type, bool required);
    void Create(Provider& provider);
    std::string Chain() const;

    std::vector<std::unique_ptr<Provider>> _providers;  // binding order
    std::unordered_map<std::type_index, Slot> _contracts;
    std::vector<Provider*> _created;  // creation order; destroyed back to front
    std::vector<Frame> _resolving;    // what is being created or injected right now
    bool _composed = false;
    bool _initialized = false;
    bool _destroying = false;
};

template <class Impl, class... Contracts>
DiContainer::Made DiContainer::Describe(Impl* object, bool owned)
{
    Made made;
    if (owned) made.owned = {object, [](void* p) { delete static_cast<Impl*>(p); }};
    if constexpr (sizeof...(Contracts) == 0) {
        made.contracts = {static_cast<void*>(object)};
    } else {
        made.contracts = {static_cast<void*>(static_cast<Contracts*>(object))...};
    }
    if constexpr (Lists<ITickable, Contracts...>()) made.tickable = object;
    if constexpr (Lists<IFixedTickable, Contracts...>()) made.fixedTickable = object;
    if constexpr (Lists<IInitializable, Contracts...>()) made.initializable = object;
    return made;
}

template <class Impl, class... Contracts, class Factory>
    requires std::is_invocable_v<Factory&, DiContainer&>
void DiContainer::BindSingle(Creation creation, Factory&& factory)
{
    static_assert((std::is_base_of_v<Contracts, Impl> && ...), "Impl must derive from every contract");
    MakeFn make = [f = std::forward<Factory>(factory)](DiContainer& c) mutable -> Made {
        std::unique_ptr<Impl> object = f(c);
        Made made = Describe<Impl, Contracts...>(object.get(), true);
        object.release();  // now owned by made.owned (null stays null: reported by Create)
        return made;
    };
    std::vector<const std::type_info*> contracts;
    if constexpr (sizeof...(Contracts) == 0) {
        contracts = {&typeid(Impl)};
    } else {
        contracts = {&typeid(Contracts)...};
    }
    AddProvider(typeid(Impl), creation, std::move(make), std::move(contracts), nullptr);
}

template <class Impl, class... Contracts>
void DiContainer::BindSingle(Creation creation)
{
    static_assert(std::is_constructible_v<Impl, DiContainer&> || std::is_default_constructible_v<Impl>,
                  "give Impl a constructor taking DiContainer& or bind it with a factory");
    BindSingle<Impl, Contracts...>(creation, [](DiContainer& c) {
        if constexpr (std::is_constructible_v<Impl, DiContainer&>) {
            return std::make_unique<Impl>(c);
        } else {
            (void)c;
            return std::make_unique<Impl>();
        }
    });
}

template <class T, class... Contracts>
void DiContainer::BindInstance(T* instance)
{
    static_assert((std::is_base_of_v<Contracts, T> && ...), "T must derive from every contract");
    std::vector<const std::type_info*> contracts;
    if constexpr (sizeof...(Contracts) == 0) {
        contracts = {&typeid(T)};
    } else {
        contracts = {&typeid(Contracts)...};
    }
    if (!instance) throw DiError("BindInstance<" + TypeName<T>() + ">: the instance is null");
    Made made = Describe<T, Contracts...>(instance, false);
    AddProvider(typeid(T), Creation::Eager, nullptr, std::move(contracts), &made);
}

}  // namespace bc
