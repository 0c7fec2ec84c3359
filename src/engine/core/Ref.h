#pragma once
#include "engine/core/Object.h"

namespace bc {

// A weak, typed handle to an Object. Get() answers the object or null once it is destroyed.
// T must derive from Object; a Ref is only ever made from a live T, so the cast is safe as long
// as the generation matches.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* object) : _id(object ? object->Handle() : ObjectId{}) {}
    Ref(std::nullptr_t) {}

    T* Get() const { return static_cast<T*>(Object::Resolve(_id)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId Handle() const { return _id; }
    void Reset() { _id = {}; }

    bool operator==(const Ref& other) const { return _id == other._id; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    ObjectId _id;
};

}  // namespace bc
