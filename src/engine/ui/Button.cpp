/*
 * Tracks whether a button is interactable and pressed, repaints its image after each change, and
 * raises onClick for accepted clicks.
 */
#include "engine/ui/Button.h"

namespace bc {

void Button::Awake()
{
    if (!targetGraphic) targetGraphic = GetComponent<Image>();
    ApplyTint();
}

void Button::OnDisable()
{
    // Otherwise the button would still look pressed when enabled again.
    _pressed = false;
    ApplyTint();
}

void Button::SetInteractable(bool interactable)
{
    _interactable = interactable;
    if (!interactable) _pressed = false;
    ApplyTint();
}

void Button::SetPressed(bool pressed)
{
    _pressed = pressed && _interactable;
    ApplyTint();
}

void Button::Click()
{
    if (!_interactable || !isActiveAndEnabled()) return;
    onClick.Raise("Button.onClick");
}

void Button::ApplyTint()
{
    Image* image = targetGraphic.Get();
    if (!image) return;
    // Disabled takes precedence over pressed.
    image->SetTint(!_interactable ? disabledColor : _pressed ? pressedColor : normalColor);
}

}  // namespace bc
