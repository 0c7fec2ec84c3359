#pragma once
// A tab of the garage menu: a pointer-down on it raises ButtonClicked; the screen then switches
// the active tab. An active tab shows its page and the active background.
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/IPointerDownHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace bc {

class ConstructTabButton final : public Component, public IPointerDownHandler {
public:
    void SetWidgets(Image* image, Text* text);  // template side

    // The sprites are the background's fill colours.
    void Construct(Color activeSprite, Color deactiveSprite, GameObject& tab, std::string_view name);

    Event<ConstructTabButton&>& ButtonClicked() { return _buttonClicked; }
    void Activate();
    void Deactivate();

    void OnPointerDown(Vector2 screenPosition) override;

    GameObject* Tab() const { return _tab.Get(); }
    std::string_view Label() const { return _text ? std::string_view(_text->text()) : std::string_view(); }

private:
    Ref<Image> _image;
    Ref<Text> _text;
    Ref<GameObject> _tab;  // the page; a child of the menu, owned by the scene
    Event<ConstructTabButton&> _buttonClicked;
    Color _activeSprite;
    Color _deactiveSprite;
};

}  // namespace bc
