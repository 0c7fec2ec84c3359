/*
 * Turns changes of active state, enabled state and component list into Awake, OnEnable and
 * OnDisable calls. SetActive, Attach and SetEnabled lead to Activate or its counterpart, where
 * _awoken and _enableCalled keep the calls paired: Awake once, OnDisable only after OnEnable.
 * While the scene is building, SetActive and Attach just note the object with the scene. Destroy
 * is passed to the scene as a request.
 */
#include "engine/core/GameObject.h"

#include "engine/core/SafeCall.h"
#include "engine/scene/Scene.h"

namespace bc {

GameObject::GameObject(Scene& scene, std::string name) : _scene(&scene), _name(std::move(name))
{
    // Built by hand rather than through Attach. The raw pointer is taken before the move empties
    // the unique_ptr.
    auto transform = std::make_unique<Transform>();
    transform->_gameObject = this;
    _transform = transform.get();
    // Room for the transform and the one or two components most objects get, so building a
    // scene of thousands of objects does not grow each list twice.
    _components.reserve(3);
    _components.push_back(std::move(transform));
}

GameObject::~GameObject()
{
    // Newest first, the Transform last: a component may still read its transform as it dies.
    while (!_components.empty()) _components.pop_back();
}

void GameObject::SetName(std::string name) { _scene->Rename(*this, std::move(name)); }

bool GameObject::activeInHierarchy() const
{
    for (const Transform* t = _transform; t; t = t->parent())
        if (!t->gameObject()._activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active)
{
    if (_activeSelf == active) return;
    // The effective state decides, not the flag. Under an inactive parent both reads give false,
    // so no callback runs; the new flag counts once the parent is activated.
    const bool before = activeInHierarchy();
    _activeSelf = active;
    const bool after = activeInHierarchy();
    if (before == after) return;
    if (_scene->building())
        _scene->NoteTouchedDuringBuild(*this);
    else
        ApplyActivation(after);
}

void GameObject::ApplyActivation(bool active)
{
    // By index, with the size read each round: a callback may add components, and a growing vector
    // would invalidate iterators.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component& c = *_components[i];
        if (active) Activate(c);
        else Deactivate(c);
        // A callback may have turned this object back; the rest follow its current state.
        if (activeInHierarchy() != active) return;
    }
    // A copy, since callbacks may reparent children during the walk.
    const std::vector<Transform*> children = _transform->children();
    for (Transform* child : children) {
        // A child that is inactive itself does not change with its parent.
        if (child->gameObject()._activeSelf) child->gameObject().ApplyActivation(active);
    }
}

void GameObject::Activate(Component& c)
{
    if (c._destroyRequested) return;
    if (!c._awoken) {
        // Set before the call, so an Awake that activates the object again does not run twice.
        c._awoken = true;
        SafeCall("Awake", [&] { c.Awake(); });
    }
    // Tested after Awake, which may have disabled the component or its object. A disabled
    // component on an active object still gets Awake.
    if (c._enabled && !c._enableCalled && c.gameObject().activeInHierarchy()) {
        c._enableCalled = true;
        SafeCall("OnEnable", [&] { c.OnEnable(); });
        if (!c._started) c.scene().ScheduleStart(c);
    }
}

void GameObject::Deactivate(Component& c)
{
    if (c._enableCalled) {
        c._enableCalled = false;
        SafeCall("OnDisable", [&] { c.OnDisable(); });
    }
    // Also for components that were never enabled. SetEnabled(false) does not come through here,
    // so it leaves sequences running.
    c.scene().coroutines().StopAllOf(c);
}

Component& GameObject::Attach(std::unique_ptr<Component> component)
{
    Component& c = *component;
    c._gameObject = this;
    _components.push_back(std::move(component));
    // Owned and registered before activation, so Awake can already find the component on its
    // object.
    _scene->Register(c);
    if (_scene->building())
        _scene->NoteTouchedDuringBuild(*this);
    else if (activeInHierarchy())
        Activate(c);
    return c;
}

void GameObject::Destroy(GameObject* object)
{
    if (object) object->scene().RequestDestroy(*object);
}

void GameObject::Destroy(Component* component)
{
    if (!component) return;
    if (auto* t = dynamic_cast<Transform*>(component)) {
        Log::Warn("Destroy: a Transform goes with its object; destroying '{}' instead", t->gameObject().name());
        Destroy(&t->gameObject());
        return;
    }
    component->scene().RequestDestroy(*component);
}

// Component members that need the object and the scene.

Transform& Component::transform() const { return _gameObject->transform(); }
Scene& Component::scene() const { return _gameObject->scene(); }

bool Component::isActiveAndEnabled() const { return _enabled && _gameObject->activeInHierarchy(); }

void Component::SetEnabled(bool enabled)
{
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Only the flag changes here; Activate reads it when the object wakes.
    if (scene().building() || !_gameObject->activeInHierarchy()) return;
    if (enabled) {
        GameObject::Activate(*this);
    } else if (_enableCalled) {
        _enableCalled = false;
        SafeCall("OnDisable", [&] { OnDisable(); });
    }
}

SequenceHandle Component::StartCoroutine(Coroutine sequence)
{
    // The enabled flag is not asked: a disabled component on an active object may start sequences.
    if (!_gameObject->activeInHierarchy() || _destroyRequested) {
        Log::Warn("StartCoroutine: '{}' is inactive; the sequence does not start", _gameObject->name());
        return {};
    }
    return scene().coroutines().Start(std::move(sequence), *this);
}

void Component::StopCoroutine(SequenceHandle& handle) { handle.Stop(); }

void Component::StopAllCoroutines() { scene().coroutines().StopAllOf(*this); }

}  // namespace bc
