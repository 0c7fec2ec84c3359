#include "engine/physics/AttachedBodyCache.h"

#include "engine/physics/Rigidbody.h"

namespace bc {

Rigidbody* AttachedBodyCache::Find(const Transform& from) const
{
    const std::uint64_t now = Transform::hierarchyVersion();
    if (_version == now && (_attached.Handle().IsNone() || _attached.Get())) return _attached.Get();
    Rigidbody* found = nullptr;
    for (const Transform* t = &from; t && !found; t = t->parent()) found = t->gameObject().GetComponent<Rigidbody>();
    _attached = found;
    _version = now;
    return found;
}

}  // namespace bc
