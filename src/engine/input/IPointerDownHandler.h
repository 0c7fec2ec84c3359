#pragma once
#include "engine/math/Math.h"

namespace bc {

// A component that wants to hear when the pointer goes down on its object's collider. The
// engine casts a ray from the main camera through the pointer and tells the nearest hit object.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(Vector2 screenPosition) = 0;
};

}  // namespace bc
