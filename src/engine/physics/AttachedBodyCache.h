#pragma once
// The body a collider belongs to: the nearest Rigidbody on its object or above. It changes
// only with the hierarchy (a new parent, a body added or removed), so the answer is kept until
// Transform::hierarchyVersion moves; a body destroyed since is looked for again whatever the
// version says. The version moves with every component added or removed anywhere (an effect
// spawned, a pickup gone), so after it moves the answer is first checked cheaply: it still
// holds while no Rigidbody was made or destroyed and the objects on the way up are the ones
// walked last time. Only otherwise does the walk ask every object on the way for a body.
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace bc {

class Rigidbody;

class AttachedBodyCache {
public:
    Rigidbody* Find(const Transform& from) const;

    // Called as a Rigidbody is made and destroyed: every answer has to be checked by a walk.
    static void BodiesChanged() { ++s_bodiesVersion; }

private:
    bool SamePath(const Transform& from) const;

    static inline std::uint64_t s_bodiesVersion = 0;
    mutable Ref<Rigidbody> _attached;  // the answer as of _version
    mutable std::uint64_t _version = ~std::uint64_t{0};
    mutable std::uint64_t _bodiesVersion = ~std::uint64_t{0};  // s_bodiesVersion at the last walk
    // The transforms the last walk went through, from `from` up to the body's (or to the root).
    mutable std::vector<ObjectId> _path;
};

}  // namespace bc
