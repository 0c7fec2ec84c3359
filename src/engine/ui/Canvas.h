#pragma once
// The root of a screen-space UI tree: it covers the whole screen and decides how many pixels a
// reference unit is. Elements below it are drawn over the 3D scene, in hierarchy order.
#include "engine/core/GameObject.h"
#include "engine/ui/Rect.h"

namespace bc {

class Canvas final : public Component {
public:
    bool IsCanvas() const override { return true; }
    Vector2 referenceResolution{1080, 1920};
    // 0 scales with the screen width, 1 with its height; between them the blend is taken in
    // log space, so halving one side and doubling the other at 0.5 leaves the scale at 1.
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;  // canvases with a larger order draw later, i.e. on top

    float scaleFactor() const;
    Rect screenRect() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace bc
