#include "engine/ui/UIElement.h"

#include "engine/ui/Canvas.h"

namespace bc {

Canvas* UIElement::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

Rect UIElement::screenRect() const
{
    // The parent is the nearest UIElement strictly above this object; several elements on one
    // object share its parent, not each other.
    const Canvas* root = canvas();
    const float scale = root ? root->scaleFactor() : 1.0f;
    if (root && &root->gameObject() == &gameObject()) return rectTransform.Layout(root->screenRect(), scale);
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        if (t->gameObject().GetComponent<Canvas>()) break;
        if (const auto* parent = t->gameObject().GetComponent<UIElement>()) return rectTransform.Layout(parent->screenRect(), scale);
    }
    return rectTransform.Layout(root ? root->screenRect() : Rect{}, scale);
}

}  // namespace bc
