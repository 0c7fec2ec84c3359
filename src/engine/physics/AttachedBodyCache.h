#pragma once
// The body a collider belongs to: the nearest Rigidbody on its object or above. It changes
// only with the hierarchy (a new parent, a component added or removed), so the answer is kept
// until Transform::hierarchyVersion moves; a body destroyed since is looked for again whatever
// the version says.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace bc {

class Rigidbody;

class AttachedBodyCache {
public:
    Rigidbody* Find(const Transform& from) const;

private:
    mutable Ref<Rigidbody> _attached;  // the answer as of _version
    mutable std::uint64_t _version = ~std::uint64_t{0};
};

}  // namespace bc
