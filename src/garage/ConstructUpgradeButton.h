#pragma once
// The upgrade button inside a part cell: shows the next level's cost, or a max label at the top
// level, and raises ButtonClicked for an accepted click. Whether the player can afford the
// cost only changes its look: a not-affordable button still takes clicks, and the purchase
// then fails where the money is (ConstructMoneyCounter::SpendMoney).
//
// Sprites are the engine's generated looks: the fill colour of the button's image.
#include "engine/core/Connection.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace bc {

class ConstructUpgradeButton final : public Component {
public:
    struct Widgets {
        Button* button = nullptr;
        Image* image = nullptr;  // the button's image, which shows the state
        Color activeSprite = Color::Rgb(56, 178, 92);
        Color deactiveSprite = Color::Rgb(110, 116, 128);
        Text* costText = nullptr;
        GameObject* upgradeCostVisual = nullptr;  // the group that shows the cost
        GameObject* maxText = nullptr;            // shown at the top level
    };
    // Template side. Clicks are listened to from here on.
    void SetWidgets(const Widgets& widgets);

    Event<>& ButtonClicked() { return _buttonClicked; }

    // A cost of 0 or less is the top level: the max label and the inactive sprite, no clicks.
    void SetCost(int cost);
    void SetAvailable(bool isAvailable);
    void OnButtonClicked();

    bool IsActive() const { return _isActive; }

private:
    void ShowSprite(Color sprite);

    Ref<Button> _button;
    Ref<Image> _image;
    Color _activeSprite;
    Color _deactiveSprite;
    Ref<Text> _costText;
    Ref<GameObject> _upgradeCostVisual;
    Ref<GameObject> _maxText;
    Event<> _buttonClicked;
    bool _isActive = false;  // false until the first cost is set
    Connection _clickConnection;
};

}  // namespace bc
