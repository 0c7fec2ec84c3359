/*
 * Switches the contents object, not the component's own; without contents, Show and Hide do
 * nothing and IsShown is false.
 */
#include "garage/UIScreen.h"

namespace bc {

void UIScreen::Show()
{
    if (GameObject* contents = _contents.Get()) contents->SetActive(true);
}

void UIScreen::Hide()
{
    if (GameObject* contents = _contents.Get()) contents->SetActive(false);
}

bool UIScreen::IsShown() const
{
    const GameObject* contents = _contents.Get();
    return contents && contents->activeSelf();
}

}  // namespace bc
