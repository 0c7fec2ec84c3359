#pragma once
// Where a box in an item's own space lands in the window. What GL draws of it lies beyond the
// near plane (clip z + w >= 0), and screen position and depth are each a ratio of two linear
// functions of the point, so over that part both are bounded by their values at the box's
// corners there and where its edges cross the plane (at depth 0). None of those has w <= 0,
// so a long item reaching past the camera (the sea's waves) still gets bounds.
#include "engine/math/Math.h"

namespace bc {

struct ScreenBox {
    enum class Reach {
        Unknown,  // a point behind the eye, or not finite: no bounds hold
        Nothing,  // wholly before the near plane: nothing of it is drawn
        Bounds,   // drawn within `low`..`high`, no nearer than `nearestDepth`
    };
    Reach reach = Reach::Unknown;
    Vector2 low{0, 0}, high{0, 0};  // pixels, origin bottom-left, not clamped to the window
    float nearestDepth = 0;         // window depth, 0 at the near plane
};

// `toClip` is the view-projection times the item's model matrix; [low, high] a box in the
// item's space (the unit cube around its origin holds every primitive).
ScreenBox ProjectBox(const Matrix4& toClip, const Vector3& low, const Vector3& high, Vector2Int windowSize);

}  // namespace bc
