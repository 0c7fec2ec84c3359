/*
 * Awake connects the dialogue's buttons to their handlers, and OnDestroy resets those connections.
 * An automatic answer, shared by all handlers in the process, can fill in the consent without a
 * click.
 */
#include "sdk/GDPR_screen_handler.h"

#include "engine/platform/UrlOpener.h"

namespace bc {
namespace {

// The value none means that no automatic answer is set, so storing none switches the feature off
// again.
ConsentValue& Automatic()
{
    static ConsentValue answer = ConsentValue::none;
    return answer;
}

}  // namespace

void GDPR_screen_handler::SetAutomaticAnswer(ConsentValue answer) { Automatic() = answer; }
ConsentValue GDPR_screen_handler::AutomaticAnswer() { return Automatic(); }

void GDPR_screen_handler::Awake()
{
    using Handler = Event<>::Handler;
    if (Button* b = m_aceptButton.Get()) _accept = b->onClick.Connect(Handler::Method(this, &GDPR_screen_handler::OnAccept));
    if (Button* b = m_declineButton.Get())
        _decline = b->onClick.Connect(Handler::Method(this, &GDPR_screen_handler::OnDecline));
    // Without a link the button stays unconnected, so the link must be filled in before Awake; one
    // set later does not connect it.
    if (Button* b = m_termsOfService_Button.Get(); b && !m_termsOfService_Link.empty())
        _terms = b->onClick.Connect(Handler::Method(this, &GDPR_screen_handler::OnTermsOfService));
    if (Button* b = m_privacyPolicy_Button.Get(); b && !m_privacyPolicy_Link.empty())
        _privacy = b->onClick.Connect(Handler::Method(this, &GDPR_screen_handler::OnPrivacyPolicy));
    // Read once here: an automatic answer set after Awake does not reach this dialogue.
    if (Automatic() != ConsentValue::none) m_currentConsent = Automatic();
}

void GDPR_screen_handler::OnDestroy()
{
    _accept.Reset();
    _decline.Reset();
    _terms.Reset();
    _privacy.Reset();
}

void GDPR_screen_handler::OnTermsOfService() { UrlOpener::Open(m_termsOfService_Link); }
void GDPR_screen_handler::OnPrivacyPolicy() { UrlOpener::Open(m_privacyPolicy_Link); }

}  // namespace bc
