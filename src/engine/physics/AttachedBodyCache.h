#pragma once
// The body a collider belongs to: the nearest Rigidbody on its object or above. It changes
// only when an object is re-parented or a Rigidbody is made or destroyed, so the answer is
// kept while neither happened; a component of another kind added or removed anywhere (an
// effect spawned, a pickup gone) leaves it alone. After a re-parent elsewhere the answer is
// first checked cheaply: it still holds while no Rigidbody was made or destroyed and the
// objects on the way up are the ones walked last time. Only otherwise does the walk ask every
// object on the way for a body. A body destroyed since is looked for again in any case.
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace bc {

class Rigidbody;

class AttachedBodyCache {
public:
    // Every collider and wheel holds one: making or destroying one counts as a change of
    // which colliders and wheels there are (see structureVersion).
    AttachedBodyCache() { ++s_holdersVersion; }
    ~AttachedBodyCache() { ++s_holdersVersion; }
    AttachedBodyCache(const AttachedBodyCache&) : AttachedBodyCache() {}
    AttachedBodyCache& operator=(const AttachedBodyCache&) { return *this; }  // keeps its own answer

    Rigidbody* Find(const Transform& from) const;

    // Called as a Rigidbody is made and destroyed: every answer has to be checked by a walk.
    static void BodiesChanged() { ++s_bodiesVersion; }

    // Moves whenever an object is re-parented or a Rigidbody, collider or wheel is made or
    // destroyed, and only then: while it stays, every collider and wheel belongs to the body it
    // belonged to and is alive if it was. Each part only grows, so the sum moves with any.
    static std::uint64_t structureVersion() { return Transform::parentVersion() + s_bodiesVersion + s_holdersVersion; }

private:
    bool SamePath(const Transform& from) const;

    static inline std::uint64_t s_bodiesVersion = 0;
    static inline std::uint64_t s_holdersVersion = 0;
    mutable Ref<Rigidbody> _attached;  // the answer as of _version
    mutable std::uint64_t _version = ~std::uint64_t{0};        // Transform::parentVersion then
    mutable std::uint64_t _bodiesVersion = ~std::uint64_t{0};  // s_bodiesVersion then
    // The transforms the last walk went through, from `from` up to the body's (or to the root).
    mutable std::vector<ObjectId> _path;
};

}  // namespace bc
