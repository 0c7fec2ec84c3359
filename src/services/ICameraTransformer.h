#pragma once
#include "engine/math/Math.h"

namespace bc {

// Maps between screen pixels and world points on the plane of the construction grid.
class ICameraTransformer {
public:
    virtual ~ICameraTransformer() = default;
    virtual Vector3 GetWorldFromScreen(Vector2 screenPos) const = 0;
    virtual Vector2 GetScreenFormWorld(Vector3 worldPos) const = 0;
};

}  // namespace bc
