/*
 * Turns a cost into the button's state and passes on clicks while that state allows them. SetCost
 * alone decides whether clicks count; SetAvailable only recolours.
 */
#include "garage/ConstructUpgradeButton.h"

#include <string>

#include "engine/platform/Haptics.h"

namespace bc {

void ConstructUpgradeButton::SetWidgets(const Widgets& widgets)
{
    _button = widgets.button;
    _image = widgets.image;
    _activeSprite = widgets.activeSprite;
    _deactiveSprite = widgets.deactiveSprite;
    _costText = widgets.costText;
    _upgradeCostVisual = widgets.upgradeCostVisual;
    _maxText = widgets.maxText;
    // Drops the link to a button set earlier, so its clicks no longer arrive here.
    _clickConnection.Reset();
    if (Button* button = _button.Get())
        _clickConnection = button->onClick.Connect(
            Event<>::Handler::Method(this, &ConstructUpgradeButton::OnButtonClicked));
}

void ConstructUpgradeButton::ShowSprite(Color sprite)
{
    if (Image* image = _image.Get()) image->color = sprite;
}

void ConstructUpgradeButton::SetCost(int cost)
{
    if (cost <= 0) {
        ShowSprite(_deactiveSprite);
        _isActive = false;
        if (GameObject* visual = _upgradeCostVisual.Get()) visual->SetActive(false);
        if (GameObject* max = _maxText.Get()) max->SetActive(true);
        return;
    }
    if (Text* text = _costText.Get()) text->SetText(std::to_string(cost));
    // The colour is not set on this path; it comes from SetAvailable.
    _isActive = true;
}

void ConstructUpgradeButton::SetAvailable(bool isAvailable)
{
    // Does not look at _isActive: after SetCost(0), a call with true would paint the active colour
    // while clicks stay ignored.
    ShowSprite(isAvailable ? _activeSprite : _deactiveSprite);
}

void ConstructUpgradeButton::OnButtonClicked()
{
    if (!_isActive) return;
    _buttonClicked.Raise("ConstructUpgradeButton.ButtonClicked");
    // Also when the purchase failed: the press itself is what the finger feels.
    Haptics::Play(HapticStrength::Medium);
}

}  // namespace bc
