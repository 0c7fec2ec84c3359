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

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Handle() const { return _id; }

    // The live object behind an id, or null once it has been destroyed.
    static Object* Resolve(ObjectId id);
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
