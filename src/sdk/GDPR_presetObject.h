#pragma once
// A consent dialogue the settings can name: its texts and links, and the template object that
// shows them (made by the scene side, which knows the game's look).
#include <string>

namespace bc {

class ObjectTemplate;

struct ConsentDialogueTexts {
    std::string title;
    std::string message;
    std::string accept;
    std::string decline;
    std::string termsOfService;  // the label of the terms link
    std::string privacyPolicy;   // the label of the privacy link
    std::string termsOfServiceLink;
    std::string privacyPolicyLink;
};

struct GDPR_presetObject {
    std::string m_name;
    ConsentDialogueTexts m_texts;
    // The template of the dialogue; null until the scene side has made one for this preset.
    const ObjectTemplate* m_prefab = nullptr;

    const ObjectTemplate* RelativePrefab() const { return m_prefab; }
};

}  // namespace bc
