#include "scenes/sdk/ConsentDialogueTemplate.h"

#include "engine/scene/Scene.h"
#include "scenes/ui/UiKit.h"
#include "scenes/ui/UiNames.h"
#include "sdk/GDPR_screen_handler.h"

namespace bc {

using namespace UiKit;

namespace {

// A widget centred on a quarter line of the panel, `y` above its bottom edge.
RectTransform Quarter(float x, float y, Vector2 size)
{
    RectTransform rect = At({x, 0.0f}, {0, y}, size);
    rect.pivot = {0.5f, 0.0f};
    return rect;
}

}  // namespace

GameObject& ConsentDialogueTemplate::Build(Scene& scene, Transform* parent) const
{
    GameObject& root = scene.CreateGameObject(UiNames::ConsentDialogue, parent);
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.referenceResolution = {1080, 1920};
    canvas.matchWidthOrHeight = 0.5f;
    canvas.sortingOrder = SortingOrder;
    GDPR_screen_handler& handler = root.AddComponent<GDPR_screen_handler>();

    // The backdrop takes the presses, so nothing under the dialogue can be pressed while it is
    // open.
    Image& dim = Panel(scene, "ConsentBackdrop", &root.transform(), Stretch(), Palette::Dim, Look::Plain);
    dim.raycastTarget = true;

    const Vector2 Centre{0.5f, 0.5f};
    Image& shadow = Panel(scene, "ConsentPanelShadow", &dim.transform(), At(Centre, {8, -8}, {960, 900}),
                          Color::Rgb(0, 0, 0, 0.35f));
    Image& panel = Panel(scene, "ConsentPanel", &dim.transform(), At(Centre, {0, 0}, {960, 900}), Palette::Ink);
    Transform* p = &panel.transform();
    const Vector2 Top{0.5f, 1.0f};
    Text& title = Label(scene, "ConsentTitle", p, At(Top, {0, -50}, {880, 110}), _texts.title, 80, Palette::Primary);
    // Sized so the preset's longest line stays inside the panel; the text breaks only where
    // the preset does.
    Text& message =
        Label(scene, "ConsentMessage", p, At(Top, {0, -190}, {880, 330}), _texts.message, 34, Palette::TextLight);
    Button& terms = MakeButton(scene, UiNames::ConsentTermsButton, p, Quarter(0.25f, 300, {420, 90}),
                               _texts.termsOfService, 36, Palette::Secondary, Palette::TextLight);
    Button& privacy = MakeButton(scene, UiNames::ConsentPrivacyButton, p, Quarter(0.75f, 300, {420, 90}),
                                 _texts.privacyPolicy, 36, Palette::Secondary, Palette::TextLight);
    Button& decline = MakeButton(scene, UiNames::ConsentDeclineButton, p, Quarter(0.25f, 70, {420, 150}),
                                 _texts.decline, 64, Palette::Secondary, Palette::TextLight);
    Button& accept = MakeButton(scene, UiNames::ConsentAcceptButton, p, Quarter(0.75f, 70, {420, 150}),
                                _texts.accept, 64, Palette::Go, Palette::TextLight);

    handler.m_aceptButton = &accept;
    handler.m_aceptButtonText = accept.gameObject().GetComponentInChildren<Text>(true);
    handler.m_declineButton = &decline;
    handler.m_messagePanelImage = &panel;
    handler.m_messagePanelShadow = &shadow;
    handler.m_titleText = &title;
    handler.m_messageText = &message;
    handler.m_termsOfService_Link = _texts.termsOfServiceLink;
    handler.m_privacyPolicy_Link = _texts.privacyPolicyLink;
    handler.m_termsOfService_Button = &terms;
    handler.m_privacyPolicy_Button = &privacy;
    // A link the preset leaves empty has nothing to open: its button goes.
    if (_texts.termsOfServiceLink.empty()) terms.gameObject().SetActive(false);
    if (_texts.privacyPolicyLink.empty()) privacy.gameObject().SetActive(false);
    return root;
}

}  // namespace bc
