#pragma once
// The consent dialogue's behaviour, on the root of the dialogue's template: accept and decline
// set the answer, the two link buttons open their addresses in the browser (http:// and
// https:// only, see UrlOpener). The launcher waits for the answer; the look is the template's.
//
// A headless game without a player can have every dialogue answered the moment it opens
// (SetAutomaticAnswer, the --consent option).
#include <string>

#include "engine/core/Connection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/ConsentValue.h"

namespace bc {

class GDPR_screen_handler final : public Component {
public:
    Ref<Button> m_aceptButton;
    Ref<Image> m_acepeteButtonShadow;
    Ref<Text> m_aceptButtonText;
    Ref<Button> m_declineButton;
    Ref<Image> m_messagePanelImage;
    Ref<Image> m_messagePanelShadow;
    Ref<Text> m_titleText;
    Ref<Text> m_titleTextShadow;
    Ref<Text> m_messageText;
    Ref<Text> m_messageTextShadow;
    std::string m_termsOfService_Link;
    std::string m_privacyPolicy_Link;
    Ref<Button> m_termsOfService_Button;
    Ref<Button> m_privacyPolicy_Button;

    ConsentValue GetConsentValue() const { return m_currentConsent; }

    void OnAccept() { m_currentConsent = ConsentValue::accepted; }
    void OnDecline() { m_currentConsent = ConsentValue::declined; }
    void OnTermsOfService();
    void OnPrivacyPolicy();

    // none: dialogues wait for the player (the default).
    static void SetAutomaticAnswer(ConsentValue answer);
    static ConsentValue AutomaticAnswer();

    void Awake() override;
    void OnDestroy() override;

private:
    ConsentValue m_currentConsent = ConsentValue::none;
    Connection _accept, _decline, _terms, _privacy;
};

}  // namespace bc
