#pragma once
// A scene owns its game objects (and through them every component) and runs their lifecycle:
// Start before the first update, Update/FixedUpdate/LateUpdate, timed sequences, and the
// deferred destruction at the end of the frame. Scene-wide systems (rendering lists, physics
// world, UI) hang off the scene as SceneSystems and die with it, after its objects.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/CoroutineRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace bc {

class Scene;

class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // Called by the engine in every fixed step, after the components' FixedUpdate.
    virtual void FixedStep(float /*dt*/) {}
};

class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    int buildIndex() const { return _buildIndex; }

    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);

    // While a build is open, new objects and components get no callbacks; closing the
    // outermost build wakes everything made in it that is active, in creation order. This is
    // how a template is instantiated: its fields are all set before its Awake runs.
    void BeginBuild() { ++_buildDepth; }
    void EndBuild();
    bool building() const { return _buildDepth > 0; }
    class BuildScope {
    public:
        explicit BuildScope(Scene& scene) : _scene(scene) { _scene.BeginBuild(); }
        ~BuildScope() { _scene.EndBuild(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Scene& _scene;
    };

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // The first object in creation order with this name that is active in the hierarchy.
    GameObject* Find(std::string_view name) const;
    // Every object with this name, active or not, in creation order. Valid until the scene
    // next makes, renames or destroys an object.
    const std::vector<GameObject*>& ObjectsNamed(std::string_view name) const;
    std::vector<GameObject*> RootObjects() const;
    std::size_t ObjectCount() const { return _objects.size() - _objectHoles; }

    CoroutineRunner& coroutines() { return _coroutines; }

    template <class T>
    T& System();
    template <class T>
    T* FindSystem() const;
    // In creation order; a system made during the walk (say by a collision handler inside the
    // physics step) joins from the next walk.
    template <class F>
    void ForEachSystem(F&& f)
    {
        const std::size_t count = _systems.size();
        for (std::size_t i = 0; i < count; ++i) f(*_systems[i]);
    }

    // Engine side, in frame order.
    void RunStarts();
    void FixedUpdate();
    void Update();
    void LateUpdate();
    void RunCoroutines(bool endOfFramePass) { _coroutines.Run(endOfFramePass); }
    void FlushDestroys();
    void RequestDestroy(GameObject& object);
    void RequestDestroy(Component& component);
    // Destroys every object now (OnDisable/OnDestroy run); the scene is empty afterwards.
    void Clear();

private:
    friend class GameObject;
    friend class Component;
    void Register(Component& component);
    void Unregister(Component& component);
    void ScheduleStart(Component& component) { _pendingStart.push_back(component.Handle()); }
    // An object made before the open build got a component or changed activation inside it:
    // its components catch up when the build ends.
    void NoteTouchedDuringBuild(GameObject& object);
    void DestroyNow(GameObject& object);
    void Rename(GameObject& object, std::string name);
    void IndexByName(GameObject& object) const;
    void UnindexByName(const GameObject& object) const;
    // Drops the holes destroyed objects left in _objects, once there are enough to matter.
    void CompactObjects(bool always);
    void DestroyComponentNow(Component& component);
    // Calls f on every live component of the update list that is active and enabled, also on
    // components added during the pass if they are already started.
    template <class F>
    void ForEachActive(const char* where, int pass, F&& f);
    void Compact();

    std::string _name;
    int _buildIndex;
    // Declared first so it is destroyed last: components may talk to systems when they die.
    std::vector<std::unique_ptr<SceneSystem>> _systems;  // creation order
    // The same systems by a number each system type draws once per process: systems are looked
    // up several times a frame, and hashing a type's name each time added up.
    std::vector<SceneSystem*> _systemById;
    static std::size_t NextSystemTypeId();
    template <class T>
    static std::size_t SystemTypeId()
    {
        static const std::size_t id = NextSystemTypeId();
        return id;
    }
    std::vector<std::unique_ptr<GameObject>> _objects;  // creation order; null where one was destroyed
    std::size_t _objectHoles = 0;
    // Objects by name, each list in creation order, for Find: a search by name is asked every
    // frame and would otherwise walk thousands of objects. Only names that have been asked for
    // are kept (with an empty list while no object has them), each listed by one walk when first
    // asked and kept up to date from then on: a scene is searched for a handful of names, and
    // hashing the name of every object it makes and destroys cost far more than the searches.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    mutable std::unordered_map<std::string, std::vector<GameObject*>, NameHash, std::equal_to<>> _byName;
    // One bit per asked name, from its length and ends: most names made or destroyed miss every
    // bit and need no hashing to know they are not asked for.
    mutable std::uint64_t _askedNameBits = 0;
    static std::uint64_t NameBit(std::string_view name)
    {
        if (name.empty()) return 1;
        const auto mix = name.size() * 31u + static_cast<unsigned char>(name.front()) +
                         static_cast<unsigned char>(name.back()) * 7u;
        return std::uint64_t{1} << (mix & 63u);
    }
    std::vector<Component*> _components;  // update list; null where one was destroyed
    std::size_t _holes = 0;
    // Per pass (Update, LateUpdate, FixedUpdate) the components that may still do something
    // in it, in registration order: one whose empty default ran leaves that list for good.
    struct PassList {
        std::vector<Component*> list;  // null where one left or was destroyed
        std::size_t holes = 0;
    };
    PassList _passes[3];
    int _iterating = 0;                   // update passes in progress: no compaction then
    std::vector<ObjectId> _pendingStart;
    std::vector<ObjectId> _pendingDestroy;
    std::vector<Transform*> _destroyStack;  // DestroyNow's children still to go, innermost last
    std::vector<ObjectId> _builtObjects;  // made inside the open build
    std::vector<ObjectId> _touchedObjects;  // made before it, changed inside it
    int _buildDepth = 0;
    CoroutineRunner _coroutines;
};

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const
{
    for (Component* c : _components) {
        if (!c) continue;
        if (auto* t = dynamic_cast<T*>(c); t && (includeInactive || c->isActiveAndEnabled())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const
{
    std::vector<T*> out;
    for (Component* c : _components) {
        if (!c) continue;
        if (auto* t = dynamic_cast<T*>(c); t && (includeInactive || c->isActiveAndEnabled())) out.push_back(t);
    }
    return out;
}

template <class T>
T& Scene::System()
{
    if (T* found = FindSystem<T>()) return *found;
    auto system = std::make_unique<T>(*this);
    T& made = *system;
    _systems.push_back(std::move(system));
    const std::size_t id = SystemTypeId<T>();
    if (_systemById.size() <= id) _systemById.resize(id + 1, nullptr);
    _systemById[id] = &made;
    return made;
}

template <class T>
T* Scene::FindSystem() const
{
    const std::size_t id = SystemTypeId<T>();
    return id < _systemById.size() ? static_cast<T*>(_systemById[id]) : nullptr;
}

}  // namespace bc
