#pragma once
// A part's name under its model in the lootbox scene. It shows only once the model has landed in
// the row, fading in there, and then follows it across the screen: a name that appeared as the
// part leaves the box would sit over the box while the part is still in the air, and a label
// never names an item still in the box.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "lootbox/LootboxItemsMovement.h"

namespace bc {

class LootboxItemLabel final : public Component {
public:
    static constexpr float FadeInTime = 0.2f;  // seconds of game time, from the landing

    // `target`: the model, carried by a holder of `movement`; `below`: how far under the
    // model's centre the label sits, world units.
    void Follow(Transform* target, Text* label, float below, LootboxItemsMovement* movement)
    {
        _target = target;
        _label = label;
        _below = below;
        _movement = movement;
        if (label) _color = label->color;
    }
    void LateUpdate() override;

private:
    bool Landed() const;

    Ref<Transform> _target;
    Ref<Text> _label;
    Ref<LootboxItemsMovement> _movement;
    float _below = 0.9f;
    Color _color{1, 1, 1, 1};  // the label's own, reached at the end of the fade
    float _shownFor = 0.0f;    // seconds since the landing
};

}  // namespace bc
