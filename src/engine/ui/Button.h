#pragma once
// A clickable rect. A click is a press and a release both over this button while it is
// interactable; the pointer router reports both. It tints its Image to show the state.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIElement.h"

namespace bc {

class Button final : public UIElement {
public:
    Event<> onClick;
    // The image this button tints; when none is set, the Image on the same object at Awake.
    Ref<Image> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    bool pressed() const { return _pressed; }

    // Router side: the pointer went down on this button (true) or the press ended (false).
    void SetPressed(bool pressed);
    // Raises onClick when interactable; the router calls it on a release over the pressed button.
    void Click();

    // A button takes presses even while not interactable, so a greyed-out button still shields
    // the game below it.
    bool WantsPointer() const override { return true; }

    void Awake() override;
    void OnDisable() override;

private:
    void ApplyTint();

    bool _interactable = true;
    bool _pressed = false;
};

}  // namespace bc
