#pragma once
// The consent dialogue as the game shows it: a modal panel over everything (its own canvas,
// drawn last, and a dim backdrop that takes every press), with the preset's title, message,
// accept and decline buttons and the two links. The behaviour is GDPR_screen_handler's.
#include "engine/scene/ObjectTemplate.h"
#include "sdk/GDPR_presetObject.h"

namespace bc {

class ConsentDialogueTemplate final : public ObjectTemplate {
public:
    explicit ConsentDialogueTemplate(ConsentDialogueTexts texts) : _texts(std::move(texts)) {}
    GameObject& Build(Scene& scene, Transform* parent) const override;

    // Drawn over every other canvas of the game.
    static constexpr int SortingOrder = 1000;

private:
    ConsentDialogueTexts _texts;
};

}  // namespace bc
