#pragma once
// A behaviour attached to a GameObject. The owning object calls the lifecycle hooks:
// Awake once when first active, OnEnable/OnDisable as it becomes active and enabled or not,
// Start before its first Update, OnDestroy when it is destroyed (if it was awake).
#include <cstddef>

#include "engine/core/BlockPool.h"
#include "engine/core/Coroutine.h"
#include "engine/core/SequenceHandle.h"
#include "engine/core/Object.h"
#include "engine/core/fwd.h"

namespace bc {

class UIElement;

class Component : public Object {
public:
    ~Component() override = default;
    // From the block pool: scenes make and drop components by the thousand. The size is the
    // dynamic type's (the destructor is virtual), so each class draws on its own size class.
    static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { BlockPool::Release(p, size); }

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // What kind of UI piece this is, answered by a virtual call instead of a dynamic_cast: the
    // UI walks every component of its objects every frame, and the casts were a large share
    // of a headless frame.
    virtual UIElement* AsUIElement() { return nullptr; }
    virtual bool IsCanvas() const { return false; }

    // Defined in GameObject.h, which every component source includes.
    template <class T>
    T* GetComponent() const;

    // Timed sequences run on this component and end with it (or when its object goes inactive).
    SequenceHandle StartCoroutine(Coroutine sequence);
    void StopCoroutine(SequenceHandle& handle);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The empty defaults note that this component has nothing to do in their pass, so the
    // scene stops calling it there: most components override none of the three, and calling
    // every one of them every frame was a large share of a headless frame.
    virtual void Update() { _idlePasses |= IdleUpdate; }
    virtual void LateUpdate() { _idlePasses |= IdleLateUpdate; }
    virtual void FixedUpdate() { _idlePasses |= IdleFixedUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}

private:
    friend class GameObject;
    friend class Scene;
    // Bit n for the scene's pass n: Update, LateUpdate, FixedUpdate.
    enum IdlePass : unsigned char { IdleUpdate = 1, IdleLateUpdate = 2, IdleFixedUpdate = 4 };
    unsigned char _idlePasses = 0;  // passes whose default (empty) hook ran: skipped since
    GameObject* _gameObject = nullptr;  // the owner; outlives this component
    std::size_t _sceneSlot = static_cast<std::size_t>(-1);  // index in the scene's update list
    std::size_t _passSlot[3] = {static_cast<std::size_t>(-1), static_cast<std::size_t>(-1),
                                static_cast<std::size_t>(-1)};  // index in each pass's list
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enableCalled = false;  // OnEnable ran and no OnDisable since
    bool _destroyRequested = false;
};

}  // namespace bc
