#pragma once
// A part's name under its model in the lootbox scene: it follows the model across the screen
// while the model shows and hides with it, so a label never names an item still in the box.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace bc {

class LootboxItemLabel final : public Component {
public:
    // `below`: how far under the model's centre the label sits, world units.
    void Follow(Transform* target, Text* label, float below)
    {
        _target = target;
        _label = label;
        _below = below;
    }
    void LateUpdate() override;

private:
    Ref<Transform> _target;
    Ref<Text> _label;
    float _below = 0.9f;
};

}  // namespace bc
