#include "engine/physics/AttachedBodyCache.h"

#include "engine/physics/Rigidbody.h"

namespace bc {

Rigidbody* AttachedBodyCache::Find(const Transform& from) const
{
    const std::uint64_t now = Transform::parentVersion();
    const bool alive = _attached.Handle().IsNone() || _attached.Get();
    if (alive && _bodiesVersion == s_bodiesVersion) {
        if (_version == now) return _attached.Get();
        if (SamePath(from)) {
            _version = now;
            return _attached.Get();
        }
    }
    Rigidbody* found = nullptr;
    _path.clear();
    for (const Transform* t = &from; t && !found; t = t->parent()) {
        _path.push_back(t->Handle());
        found = t->gameObject().GetComponent<Rigidbody>();
    }
    _attached = found;
    _version = now;
    _bodiesVersion = s_bodiesVersion;
    return found;
}

// The walk would meet the same objects (and so, with no body made or destroyed, the same
// body): each step up is the one it took, and it ends where it ended, at the body or the root.
bool AttachedBodyCache::SamePath(const Transform& from) const
{
    if (_path.empty()) return false;
    const Transform* t = &from;
    for (std::size_t i = 0; i < _path.size(); ++i, t = t->parent())
        if (!t || !(t->Handle() == _path[i])) return false;
    return _attached.Get() || !t;
}

}  // namespace bc
