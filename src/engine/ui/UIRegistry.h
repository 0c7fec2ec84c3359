#pragma once
// The scene's enabled canvases, and the two questions asked of all UI each frame: what to draw
// in which order, and which element is topmost under a point (the last one drawn there).
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Rect.h"

namespace bc {

class Canvas;
class SceneManager;
class UIElement;

// An element and its screen rect, as laid out for this frame, with its canvas's scale factor
// (pixels per reference unit) for sizes given in reference units.
struct UIPlacement {
    UIElement* element = nullptr;
    Rect rect;
    float scale = 1.0f;
};

class UIRegistry final : public SceneSystem {
public:
    explicit UIRegistry(Scene&) {}
    std::vector<Canvas*> canvases;

    // Canvases by sorting order (stable: persistent scene first, then the active one), and
    // within a canvas depth-first in hierarchy order. Only active, enabled elements.
    // Each rect is the one UIElement::screenRect answers, computed in one pass down the tree
    // instead of climbing it once per element.
    static std::vector<UIPlacement> DrawOrder(SceneManager& scenes);
    // The topmost element that wants the pointer and contains the point, or null.
    static UIElement* HitTest(SceneManager& scenes, Vector2 point);
    // The same over a draw order already at hand.
    static UIElement* HitTest(const std::vector<UIPlacement>& order, Vector2 point);
};

}  // namespace bc
