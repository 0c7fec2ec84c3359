#pragma once
// Every destroyable thing of the engine (game objects, components, sequences, bodies, widgets)
// is an Object. Objects are owned by someone (the scene owns game objects, game objects own
// components); everybody else keeps a Ref, a generation-checked handle that reads absent once
// the object is gone, also when its slot has been reused by a newer object.
#include <cstdint>
#include <string>

namespace bc {

struct ObjectId {
    std::uint32_t index = 0;  // 0 means none
    std::uint32_t generation = 0;
    bool IsNone() const { return index == 0; }
    bool operator==(const ObjectId&) const = default;
};

class Object;

namespace object_detail {
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
// The registry's slots as Resolve reads them, kept current by Object.cpp whenever the slots
// grow. Inline so that resolving a handle (tens of thousands of times a frame) is a bounds check
// and a compare; plain pointer and count, so they are set before any static constructor runs.
inline const Slot* slots = nullptr;
inline std::uint32_t slotCount = 0;
}  // namespace object_detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Handle() const { return _id; }

    // The live object behind an id, or null once it has been destroyed.
    static Object* Resolve(ObjectId id)
    {
        // Slot 0 ("none") never holds an object.
        if (id.index >= object_detail::slotCount) return nullptr;
        const object_detail::Slot& slot = object_detail::slots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    static bool IsAlive(ObjectId id) { return Resolve(id) != nullptr; }
    static std::size_t LiveCount();

private:
    ObjectId _id;
};

struct ObjectIdHash {
    std::size_t operator()(const ObjectId& id) const
    {
        return (static_cast<std::size_t>(id.generation) << 32) ^ id.index;
    }
};

}  // namespace bc
