/*
 * Reports presses but leaves the choice of tab to the listener: OnPointerDown changes nothing here
 * and passes this button along, and Activate or Deactivate then switches background colour and
 * page together.
 */
#include "garage/ConstructTabButton.h"

#include <string>

namespace bc {

void ConstructTabButton::SetWidgets(Image* image, Text* text)
{
    _image = image;
    _text = text;
}

// Paints nothing and leaves the page as it is until the first Activate or Deactivate.
void ConstructTabButton::Construct(Color activeSprite, Color deactiveSprite, GameObject& tab, std::string_view name)
{
    _activeSprite = activeSprite;
    _deactiveSprite = deactiveSprite;
    _tab = &tab;
    if (Text* text = _text.Get()) text->SetText(std::string(name));
}

void ConstructTabButton::Activate()
{
    if (Image* image = _image.Get()) image->color = _activeSprite;
    if (GameObject* tab = _tab.Get()) tab->SetActive(true);
}

void ConstructTabButton::Deactivate()
{
    if (Image* image = _image.Get()) image->color = _deactiveSprite;
    if (GameObject* tab = _tab.Get()) tab->SetActive(false);
}

void ConstructTabButton::OnPointerDown(Vector2) { _buttonClicked.Raise("ConstructTabButton.ButtonClicked", *this); }

}  // namespace bc
