#include "engine/scene/Scene.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Log.h"
#include "engine/core/SafeCall.h"

namespace bc {

Scene::Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}

Scene::~Scene() { Clear(); }

std::size_t Scene::NextSystemTypeId()
{
    static std::atomic<std::size_t> next{0};
    return next++;
}

GameObject& Scene::CreateGameObject(std::string name, Transform* parent)
{
    _objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *_objects.back();
    object._sceneSlot = _objects.size() - 1;
    IndexByName(object);
    if (parent) object.transform().SetParent(parent, false);
    if (building()) {
        object._madeInOpenBuild = true;
        _builtObjects.push_back(object.Handle());
    }
    return object;
}

void Scene::NoteTouchedDuringBuild(GameObject& object)
{
    if (!object._madeInOpenBuild) _touchedObjects.push_back(object.Handle());
}

void Scene::EndBuild()
{
    if (_buildDepth == 0 || --_buildDepth > 0) return;
    // Wake in creation order; an object woken by its parent's activation is skipped by the
    // callbacks' own guards.
    std::vector<ObjectId> built;
    built.swap(_builtObjects);
    for (ObjectId id : built) {
        auto* object = static_cast<GameObject*>(Object::Resolve(id));
        if (!object) continue;
        object->_madeInOpenBuild = false;
        if (object->destroyRequested() || !object->activeInHierarchy()) continue;
        for (std::size_t i = 0; i < object->_components.size(); ++i) GameObject::Activate(*object->_components[i]);
    }
    // Older objects given a component or turned on or off meanwhile: activation is idempotent,
    // so applying the current state again only does what the build held back.
    std::vector<ObjectId> touched;
    touched.swap(_touchedObjects);
    for (ObjectId id : touched) {
        auto* object = static_cast<GameObject*>(Object::Resolve(id));
        if (!object || object->destroyRequested()) continue;
        object->ApplyActivation(object->activeInHierarchy());
    }
}

const std::vector<GameObject*>& Scene::ObjectsNamed(std::string_view name) const
{
    if (const auto it = _byName.find(name); it != _byName.end()) return it->second;
    std::vector<GameObject*> named;
    for (const auto& o : _objects)
        if (o && o->name() == name) named.push_back(o.get());
    _askedNameBits |= NameBit(name);
    return _byName.emplace(std::string(name), std::move(named)).first->second;
}

GameObject* Scene::Find(std::string_view name) const
{
    for (GameObject* o : ObjectsNamed(name))
        if (o->activeInHierarchy()) return o;
    return nullptr;
}

void Scene::IndexByName(GameObject& object) const
{
    if (!(_askedNameBits & NameBit(object.name()))) return;
    const auto it = _byName.find(object.name());
    if (it == _byName.end()) return;
    // In creation order, which the slots keep.
    auto& list = it->second;
    const auto at = std::upper_bound(list.begin(), list.end(), object._sceneSlot,
                                     [](std::size_t slot, const GameObject* o) { return slot < o->_sceneSlot; });
    list.insert(at, &object);
}

void Scene::UnindexByName(const GameObject& object) const
{
    if (!(_askedNameBits & NameBit(object.name()))) return;
    // The entry stays, empty or not: the name is still asked for.
    const auto it = _byName.find(object.name());
    if (it != _byName.end()) std::erase(it->second, &object);
}

void Scene::Rename(GameObject& object, std::string name)
{
    UnindexByName(object);
    object._name = std::move(name);
    IndexByName(object);
}

std::vector<GameObject*> Scene::RootObjects() const
{
    std::vector<GameObject*> roots;
    for (const auto& o : _objects)
        if (o && !o->transform().parent()) roots.push_back(o.get());
    return roots;
}

void Scene::CompactObjects(bool always)
{
    // Holes are cheap to skip; closing them walks every object, so it waits for a few.
    if (_objectHoles == 0 || (!always && _objectHoles < 64 && _objectHoles * 8 < _objects.size())) return;
    std::erase(_objects, nullptr);
    for (std::size_t i = 0; i < _objects.size(); ++i) _objects[i]->_sceneSlot = i;
    _objectHoles = 0;
}

void Scene::Register(Component& component)
{
    Transform::MarkHierarchyChanged();
    // Never a Transform (which has no callbacks to run): an object makes its own without
    // coming here, and AddComponent refuses another, so no cast is needed to tell.
    component._sceneSlot = _components.size();
    _components.push_back(&component);
    for (int p = 0; p < 3; ++p) {
        if (component._idlePasses & (1u << p)) continue;  // nothing to do there (see AddComponent)
        component._passSlot[p] = _passes[p].list.size();
        _passes[p].list.push_back(&component);
    }
}

void Scene::Unregister(Component& component)
{
    Transform::MarkHierarchyChanged();
    if (component._sceneSlot < _components.size() && _components[component._sceneSlot] == &component) {
        _components[component._sceneSlot] = nullptr;
        ++_holes;
    }
    component._sceneSlot = static_cast<std::size_t>(-1);
    for (int p = 0; p < 3; ++p) {
        PassList& pass = _passes[p];
        std::size_t& slot = component._passSlot[p];
        if (slot < pass.list.size() && pass.list[slot] == &component) {
            pass.list[slot] = nullptr;
            ++pass.holes;
        }
        slot = static_cast<std::size_t>(-1);
    }
}

void Scene::Compact()
{
    if (_iterating > 0) return;
    if (_holes > 0) {
        std::erase(_components, nullptr);
        for (std::size_t i = 0; i < _components.size(); ++i) _components[i]->_sceneSlot = i;
        _holes = 0;
    }
    for (int p = 0; p < 3; ++p) {
        PassList& pass = _passes[p];
        if (pass.holes == 0) continue;
        std::erase(pass.list, nullptr);
        for (std::size_t i = 0; i < pass.list.size(); ++i) pass.list[i]->_passSlot[p] = i;
        pass.holes = 0;
    }
}

template <class F>
void Scene::ForEachActive(const char* where, int pass, F&& f)
{
    ++_iterating;
    PassList& p = _passes[pass];
    const auto idleBit = static_cast<unsigned char>(1u << pass);
    // Components added during the pass have not started yet, so they wait for the next one.
    const std::size_t count = p.list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = p.list[i];
        if (!c) continue;
        if (c->_idlePasses & idleBit) {
            // Its class has nothing for this pass: it is not asked again.
            p.list[i] = nullptr;
            c->_passSlot[pass] = static_cast<std::size_t>(-1);
            ++p.holes;
            continue;
        }
        if (!c->_started || !c->_enableCalled || c->_destroyRequested) continue;
        SafeCall(where, [&] { f(*c); });
    }
    --_iterating;
    Compact();
}

void Scene::RunStarts()
{
    while (!_pendingStart.empty()) {
        std::vector<ObjectId> pending;
        pending.swap(_pendingStart);
        for (ObjectId id : pending) {
            auto* c = static_cast<Component*>(Object::Resolve(id));
            // One that was disabled before its first frame starts when it is enabled again.
            if (!c || c->_started || !c->_enableCalled || c->_destroyRequested) continue;
            c->_started = true;
            SafeCall("Start", [&] { c->Start(); });
        }
    }
}

void Scene::FixedUpdate()
{
    ForEachActive("FixedUpdate", 2, [](Component& c) { c.FixedUpdate(); });
}

void Scene::Update()
{
    ForEachActive("Update", 0, [](Component& c) { c.Update(); });
}

void Scene::LateUpdate()
{
    ForEachActive("LateUpdate", 1, [](Component& c) { c.LateUpdate(); });
}

void Scene::RequestDestroy(GameObject& object)
{
    if (object._destroyRequested) return;
    object._destroyRequested = true;
    _pendingDestroy.push_back(object.Handle());
}

void Scene::RequestDestroy(Component& component)
{
    if (component._destroyRequested) return;
    component._destroyRequested = true;
    _pendingDestroy.push_back(component.Handle());
}

void Scene::FlushDestroys()
{
    // A callback of a dying object may destroy more: keep going until nothing is pending.
    while (!_pendingDestroy.empty()) {
        std::vector<ObjectId> pending;
        pending.swap(_pendingDestroy);
        for (ObjectId id : pending) {
            Object* o = Object::Resolve(id);
            if (auto* object = dynamic_cast<GameObject*>(o)) DestroyNow(*object);
            else if (auto* component = dynamic_cast<Component*>(o)) DestroyComponentNow(*component);
        }
    }
    CompactObjects(false);
    Compact();
}

void Scene::DestroyNow(GameObject& object)
{
    object._destroyRequested = true;
    // The children as they are now, kept on a stack the nested calls share (each works past its
    // caller's stretch and gives its own back): a copy per object was an allocation per object.
    const std::size_t base = _destroyStack.size();
    const std::vector<Transform*>& children = object.transform().children();
    _destroyStack.insert(_destroyStack.end(), children.begin(), children.end());
    const std::size_t end = _destroyStack.size();
    for (std::size_t i = base; i < end; ++i) DestroyNow(_destroyStack[i]->gameObject());
    _destroyStack.resize(base);

    for (auto& c : object._components) {
        c->_destroyRequested = true;
        if (c->_enableCalled) {
            c->_enableCalled = false;
            SafeCall("OnDisable", [&] { c->OnDisable(); });
        }
    }
    for (auto& c : object._components) {
        _coroutines.StopAllOf(*c);
        if (c->_awoken) SafeCall("OnDestroy", [&] { c->OnDestroy(); });
        Unregister(*c);
    }
    // Off its parent's list of children; the pose it keeps does not matter, it dies next.
    object.transform().SetParent(nullptr, false);
    UnindexByName(object);
    const std::size_t slot = object._sceneSlot;
    if (slot < _objects.size() && _objects[slot].get() == &object) {
        ++_objectHoles;
        _objects[slot].reset();  // the object dies here
    }
}

void Scene::DestroyComponentNow(Component& component)
{
    GameObject& object = component.gameObject();
    if (component._enableCalled) {
        component._enableCalled = false;
        SafeCall("OnDisable", [&] { component.OnDisable(); });
    }
    _coroutines.StopAllOf(component);
    if (component._awoken) SafeCall("OnDestroy", [&] { component.OnDestroy(); });
    Unregister(component);
    auto& list = object._components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
    if (it != list.end()) list.erase(it);
}

void Scene::Clear()
{
    _coroutines.StopAll();
    _coroutines.Run(false);  // nothing resumes: every entry is stopped, so this only drops them
    // Everything goes: keeping the name index up to date object by object would cost more than
    // listing a name again should a dying object search by it.
    _byName.clear();
    _askedNameBits = 0;
    // OnDestroy handlers may make new objects; give them a few rounds, then stop asking.
    for (int round = 0; round < 16 && ObjectCount() > 0; ++round) {
        for (GameObject* root : RootObjects()) RequestDestroy(*root);
        FlushDestroys();
    }
    if (ObjectCount() > 0) Log::Warn("scene '{}': objects kept being made while it was unloaded", _name);
    _objects.clear();
    _objectHoles = 0;
    _byName.clear();
    _askedNameBits = 0;
    _pendingStart.clear();
}

}  // namespace bc
