#pragma once
// Base of every UI widget: a component with a rect, laid out inside the nearest UI element
// above it, or the canvas when there is none.
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace bc {

class Canvas;
class Image;
class Text;

class UIElement : public Component {
public:
    RectTransform rectTransform;

    UIElement* AsUIElement() final { return this; }
    // What the frame collector draws, asked of every element every frame: cheaper than a
    // dynamic_cast, which walks the class hierarchy each time.
    virtual const Image* AsImage() const { return nullptr; }
    virtual const Text* AsText() const { return nullptr; }

    // Recomputed on every call from the current screen size and the parents' layout, so it is
    // never stale after a resize or a parent moving.
    Rect screenRect() const;
    // The canvas this element belongs to; null when it is not under one (it is then neither
    // drawn nor hit).
    Canvas* canvas() const;

    // Whether a press inside the rect is taken by the UI instead of reaching the world.
    virtual bool WantsPointer() const { return false; }
};

}  // namespace bc
