#pragma once
// A named node of the scene. It owns its components, always has a Transform, and belongs to
// exactly one Scene, which owns it. Everyone else refers to it through Ref<GameObject>.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/fwd.h"

namespace bc {

class GameObject final : public Object {
public:
    // Made only by Scene::CreateGameObject.
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;
    // From the block pool, as components are.
    static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { BlockPool::Release(p, size); }
    // Newest last; [0] is the Transform. Its first buffer comes from the block pool too.
    using ComponentList = std::vector<std::unique_ptr<Component>, BlockAllocator<std::unique_ptr<Component>>>;

    const std::string& name() const { return _name; }
    // Through the scene, which keeps its objects findable by name.
    void SetName(std::string name);
    Transform& transform() const { return *_transform; }
    Scene& scene() const { return *_scene; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;
    // Activation runs Awake (first time) and OnEnable, deactivation OnDisable, through the
    // whole subtree whose effective state changes.
    void SetActive(bool active);

    int layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const ComponentList& components() const { return _components; }

    // Deferred to the end of the frame; asking twice is harmless.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    bool destroyRequested() const { return _destroyRequested; }

private:
    friend class Scene;
    friend class Component;
    Component& Attach(std::unique_ptr<Component> component);
    // Runs the activation callbacks of every component below this object whose effective
    // state differs from `active`.
    void ApplyActivation(bool active);
    static void Activate(Component& component);
    static void Deactivate(Component& component);
    template <class T>
    static void CollectInChildren(const GameObject& object, bool includeInactive, std::vector<T*>& out, bool firstOnly);

    Scene* _scene;  // the owner
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _madeInOpenBuild = false;  // woken when the build that made it ends
    bool _destroyRequested = false;
    std::size_t _sceneSlot = 0;  // where the scene keeps it, so that removing it needs no search
    Transform* _transform = nullptr;  // _components[0]
    ComponentList _components;
};

}  // namespace bc

namespace bc {

template <class T>
T* Component::GetComponent() const
{
    return _gameObject->GetComponent<T>();
}

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args)
{
    static_assert(std::is_base_of_v<Component, T>);
    static_assert(!std::is_same_v<T, Transform>, "every object already has its Transform");
    static_assert(alignof(T) <= BlockPool::Granule, "components come from the block pool, which aligns no further");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    // A hook that T leaves at Component's empty default is known from the type alone: the
    // component never joins that pass's list. Otherwise one that never starts (the many on
    // inactive objects) would be looked at in every pass of every frame.
    unsigned char idle = 0;
    if constexpr (std::is_same_v<decltype(&T::Update), void (Component::*)()>) idle |= Component::IdleUpdate;
    if constexpr (std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) idle |= Component::IdleLateUpdate;
    if constexpr (std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) idle |= Component::IdleFixedUpdate;
    ref._idlePasses = idle;
    Attach(std::move(component));
    return ref;
}

template <class T>
T* GameObject::GetComponent() const
{
    for (const auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const
{
    std::vector<T*> out;
    for (const auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
void GameObject::CollectInChildren(const GameObject& object, bool includeInactive, std::vector<T*>& out, bool firstOnly)
{
    if (!includeInactive && !object.activeInHierarchy()) return;
    for (const auto& c : object._components) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (Transform* child : object.transform().children()) {
        CollectInChildren(child->gameObject(), includeInactive, out, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const
{
    std::vector<T*> out;
    CollectInChildren(*this, includeInactive, out, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> out;
    CollectInChildren(*this, includeInactive, out, false);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const
{
    for (const Transform* t = _transform; t; t = t->parent())
        if (auto* found = t->gameObject().GetComponent<T>()) return found;
    return nullptr;
}

}  // namespace bc
