#pragma once
// The level label of the game screen: "Level " and the player's level number, set when the
// label is created.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace bc {

class LevelCounterController final : public Component {
public:
    void SetText(Text* text) { _text = text; }  // scene builder side
    void Awake() override;

private:
    Ref<Text> _text;
};

}  // namespace bc
