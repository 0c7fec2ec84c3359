#include "scenes/ui/GameScreensBuilder.h"

#include <string>
#include <utility>

#include "engine/render/MenuFrameRate.h"
#include "engine/scene/Scene.h"
#include "lootbox/LootboxSceneLoader.h"
#include "run/levels/LevelCounterController.h"
#include "run/pickups/GameMoneyCounterListener.h"
#include "run/tutorial/GameTutorialController.h"
#include "scenes/ui/HudBuilder.h"
#include "scenes/ui/UiKit.h"
#include "scenes/ui/UiNames.h"
#include "screens/GameScreen.h"
#include "screens/LoseScreen.h"
#include "screens/MarketingHand.h"
#include "screens/SaveFailedNotice.h"
#include "screens/TitleScreen.h"
#include "screens/WinScreen.h"
#include "screens/WinSkinProgress.h"

// Layout rule for every screen: widgets hang from the corner or edge they belong to, and what
// must be read together (a win or lose panel) sits in one centred panel no taller than 900
// units. A 16:9 window shows 1080 units of height and a portrait phone 1080 of width, a 20:9
// phone under 970 of the short side, so the layout is made to fit in 960.
namespace bc {
namespace {

using namespace UiKit;

constexpr Vector2 TopLeft{0, 1}, Top{0.5f, 1}, TopRight{1, 1}, Centre{0.5f, 0.5f}, Bottom{0.5f, 0};
constexpr Vector2 BigButton{620, 190};

// A screen object (its component is added by the caller) with an inactive contents child: the
// screens only ever show or hide the contents, and the run starts with all of them hidden.
template <class S>
std::pair<S*, Transform*> MakeScreen(Scene& scene, const char* name, Transform* canvas)
{
    UIElement& root = Node(scene, name, canvas, Stretch());
    S& screen = root.gameObject().template AddComponent<S>();
    UIElement& contents = Node(scene, std::string(name) + "Contents", &root.transform(), Stretch());
    contents.gameObject().SetActive(false);
    screen.SetContents(&contents.gameObject());
    return {&screen, &contents.transform()};
}

// A coin: a round gold disc with a darker rim.
void CoinIcon(Scene& scene, const char* name, Transform* parent, const RectTransform& rect)
{
    Image& rim = Panel(scene, name, parent, rect, Color::Rgb(196, 140, 20), Look::Round);
    Panel(scene, std::string(name) + "Face", &rim.transform(), Stretch(10), Palette::Coin, Look::Round);
}

void BuildTitle(Scene& scene, Transform* canvas)
{
    auto [screen, contents] = MakeScreen<TitleScreen>(scene, UiNames::TitleScreen, canvas);
    // The title waits for a press over the rocking sea: half the frames show it as well.
    contents->gameObject().AddComponent<MenuFrameRate>();
    // A band across the top keeps the title readable over the sky while the starter vehicle
    // stays in view below it.
    Image& band = TopBand(scene, "TitleBand", contents, 270, Palette::InkSoft);
    Label(scene, "TitleText", &band.transform(), At(Top, {0, -20}, {900, 170}), "Boltcart", 140, Palette::Primary);
    Label(scene, "TitleTagline", &band.transform(), At(Top, {0, -190}, {900, 60}), "Build it. Drive it.", 48,
          Palette::TextLight);
    Button& start = MakeButton(scene, UiNames::TitleStartButton, contents, At(Bottom, {0, 180}, BigButton), "Start", 100,
                               Palette::Primary, Palette::OnPrimary);
    screen->SetStartButton(&start);
}

// A prompt: large text on a soft chip, hidden until the tutorial shows it.
GameObject& Prompt(Scene& scene, const char* name, Transform* parent, const RectTransform& rect, const char* text,
                   float fontSize)
{
    Image& chip = Panel(scene, name, parent, rect, Palette::InkSoft);
    Label(scene, std::string(name) + "Text", &chip.transform(), Stretch(), text, fontSize, Palette::TextLight);
    chip.gameObject().SetActive(false);
    return chip.gameObject();
}

void BuildGame(Scene& scene, Transform* canvas)
{
    auto [screen, contents] = MakeScreen<GameScreen>(scene, UiNames::GameScreen, canvas);

    // The level and the run money stack in the top-left corner, reset takes the top-right:
    // a tall phone shows under 970 units across, which leaves no room for three chips in a row.
    Image& level = Panel(scene, "LevelPanel", contents, At(TopLeft, {30, -30}, {300, 110}), Palette::InkSoft);
    Text& levelText = Label(scene, "LevelText", &level.transform(), Stretch(), "Level 1", 60, Palette::TextLight);
    levelText.gameObject().AddComponent<LevelCounterController>().SetText(&levelText);

    Image& money = Panel(scene, "MoneyPanel", contents, At(TopLeft, {30, -160}, {320, 110}), Palette::InkSoft);
    CoinIcon(scene, "MoneyCoin", &money.transform(), At({0, 0.5f}, {18, 0}, {80, 80}));
    Text& moneyText = Label(scene, "MoneyText", &money.transform(), At({0, 0.5f}, {118, 0}, {190, 100}), "0", 60,
                            Palette::TextLight, Text::Alignment::Left);
    moneyText.gameObject().AddComponent<GameMoneyCounterListener>().SetText(&moneyText);

    Button& reset = MakeButton(scene, UiNames::ResetButton, contents, At(TopRight, {-30, -30}, {220, 130}), "Reset", 56,
                               Palette::Secondary, Palette::TextLight);

    // The notice sits above the track, the help button below it: running dry is what usually
    // leaves the vehicle stuck, so both show together and must not cover each other.
    Image& noEnergy = Panel(scene, "NoEnergyNotice", contents, At(Centre, {0, 280}, {600, 120}), Palette::Alert);
    Label(scene, "NoEnergyText", &noEnergy.transform(), Stretch(), "Out of fuel!", 68, Palette::TextLight);
    noEnergy.gameObject().SetActive(false);

    // Help appears only while the vehicle is stuck: big, central, and below the track line so
    // it does not cover the stuck vehicle the player is looking at.
    Button& help = MakeButton(scene, UiNames::HelpButton, contents, At(Centre, {0, -150}, {480, 170}), "Help", 88,
                              Palette::Primary, Palette::OnPrimary);
    help.gameObject().SetActive(false);

    const HudGauges gauges = BuildHudGauges(scene, contents);

    // Both prompts take the same place low in the middle, near the thumb and clear of the
    // speedometer: they never show together (the press prompt goes with the first hold, the
    // release one comes during a hold).
    GameObject& press = Prompt(scene, UiNames::PressPrompt, contents, At(Centre, {0, -360}, {640, 140}), "Hold to drive", 76);
    GameObject& release = Prompt(scene, UiNames::ReleasePrompt, contents, At(Centre, {0, -360}, {560, 180}), "Release!", 110);
    // Inside the contents, so the press prompt first shows when the run does.
    GameObject& tutorial = Node(scene, "Tutorial", contents, Stretch()).gameObject();
    tutorial.AddComponent<GameTutorialController>().SetPrompts(&press, &release);

    GameScreen::Widgets widgets;
    widgets.resetButton = &reset;
    widgets.helperButton = &help;
    widgets.noEnergyTextObject = &noEnergy.gameObject();
    widgets.speedometerTransform = gauges.speedometer;
    widgets.shakeForce = 8.0f;
    widgets.shakeTime = 0.3f;
    screen->SetWidgets(widgets);
}

// A modal: the world dimmed (and shielded from presses) behind one centred panel.
Transform* ModalPanel(Scene& scene, const char* name, Transform* contents, Vector2 size)
{
    Image& dim = Panel(scene, std::string(name) + "Dim", contents, Stretch(), Palette::Dim, Look::Plain);
    dim.raycastTarget = true;
    return &Panel(scene, std::string(name) + "Panel", contents, At(Centre, {0, 0}, size), Palette::Ink).transform();
}

void BuildWin(Scene& scene, Transform* canvas, LootboxSceneLoader& loader)
{
    auto [screen, contents] = MakeScreen<WinScreen>(scene, UiNames::WinScreen, canvas);
    // A panel that waits for next: the vehicle behind it only brakes to a stop.
    contents->gameObject().AddComponent<MenuFrameRate>();
    Transform* panel = ModalPanel(scene, "Win", contents, {920, 900});
    Label(scene, "WinTitle", panel, At(Top, {0, -60}, {880, 120}), "Level complete!", 88, Palette::Primary);
    Label(scene, "UnlockCaption", panel, At(Top, {0, -215}, {880, 64}), "New parts", 52, Palette::TextMuted);

    // The unlock bar: trough, fill (the bar's fill amount) and the percentage beside it, where
    // it reads on the dark panel whatever the fill.
    UIElement& bar = Node(scene, "UnlockBar", panel, At(Top, {0, -300}, {780, 100}));
    Image& trough = Panel(scene, "UnlockBarTrough", &bar.transform(), At({0, 0.5f}, {0, 0}, {600, 100}), Palette::Trough);
    Image& fill = Panel(scene, "UnlockBarFill", &trough.transform(), Stretch(12), Palette::Primary);
    fill.SetFillAmount(0);
    Text& percent = Label(scene, "UnlockPercent", &bar.transform(), At({1, 0.5f}, {0, 0}, {170, 100}), "0%", 64,
                          Palette::TextLight, Text::Alignment::Right);

    UIElement& moneyRow = Node(scene, "WinMoney", panel, At(Top, {0, -460}, {420, 110}));
    CoinIcon(scene, "WinMoneyCoin", &moneyRow.transform(), At({0, 0.5f}, {0, 0}, {96, 96}));
    Text& money = Label(scene, "WinMoneyText", &moneyRow.transform(), At({0, 0.5f}, {126, 0}, {294, 110}), "0", 84,
                        Palette::TextLight, Text::Alignment::Left);

    // Inside the contents: it does its work the first time the win screen is shown.
    WinSkinProgress& progress = bar.gameObject().AddComponent<WinSkinProgress>();
    progress.progressPerLevel = 0.25f;
    progress.SetProgressPerLevelBySkinNum({0.25f, 0.2f, 0.2f, 0.15f});
    progress.SetWidgets(&fill, &percent, &money);

    Button& next = MakeButton(scene, UiNames::NextButton, panel, At(Bottom, {0, 60}, BigButton), "Next", 100, Palette::Go,
                              Palette::TextLight);
    // Only the bar's verdict (or the lootbox scene's load) enables it.
    next.SetInteractable(false);
    screen->SetWidgets(&next, &progress, &loader);
}

void BuildLose(Scene& scene, Transform* canvas)
{
    auto [screen, contents] = MakeScreen<LoseScreen>(scene, UiNames::LoseScreen, canvas);
    contents->gameObject().AddComponent<MenuFrameRate>();  // waits for restart, like the win panel
    Transform* panel = ModalPanel(scene, "Lose", contents, {920, 700});
    Label(scene, "LoseTitle", panel, At(Top, {0, -80}, {880, 130}), "Cargo lost!", 104, Palette::AlertText);
    Label(scene, "LoseHint", panel, At(Top, {0, -250}, {880, 70}), "Keep the cargo on board.", 54, Palette::TextMuted);
    Button& restart = MakeButton(scene, UiNames::RestartButton, panel, At(Bottom, {0, 70}, BigButton), "Restart", 100,
                                 Palette::Primary, Palette::OnPrimary);
    screen->SetRestartButton(&restart);
}

// The recording hand, on a canvas of its own above the game's UI (and below the fade). It is
// built switched off: it is for capturing footage, and a player would only be distracted by it.
void BuildMarketingHand(Scene& scene)
{
    Canvas& canvas = MakeCanvas(scene, "MarketingHandCanvas", 90);
    UIElement& hand = Glove(scene, "MarketingHand", &canvas.transform(), At({0, 0}, {0, 0}, {0, 0}));
    hand.gameObject().AddComponent<MarketingHand>();
    canvas.gameObject().SetActive(false);
}

// On a canvas of its own above the screens, so it shows in the garage, the run and on the win
// and lose screens alike; below the money chip, clear of the corners' buttons, and never in the
// way of a press (a hold anywhere drives).
void BuildSaveFailedNotice(Scene& scene)
{
    Canvas& canvas = MakeCanvas(scene, "SaveFailedNoticeCanvas", 95);
    SaveFailedNotice& notice = canvas.gameObject().AddComponent<SaveFailedNotice>();
    Image& chip = Panel(scene, "SaveFailedNotice", &canvas.transform(), At(Top, {0, -290}, {760, 90}), Palette::Alert);
    chip.raycastTarget = false;
    Label(scene, "SaveFailedNoticeText", &chip.transform(), Stretch(), SaveFailedNotice::Message, 40,
          Palette::TextLight);
    chip.gameObject().SetActive(false);
    notice.SetContents(&chip.gameObject());
}

}  // namespace

Transform& BuildGameScreens(Scene& scene)
{
    // Every field is set before any Awake runs (a scene builder already holds the scene open;
    // this keeps it so when called from elsewhere).
    Scene::BuildScope build(scene);

    Canvas& canvas = MakeCanvas(scene, UiNames::Canvas);
    Transform* root = &canvas.transform();

    // The fade lives on its own canvas above every other one, the garage's included: when it
    // darkens, nothing may show through.
    Canvas& fadeCanvas = MakeCanvas(scene, "FadeCanvas", 100);
    Image& fade = Panel(scene, "Fade", &fadeCanvas.transform(), Stretch(), Color::Rgb(10, 12, 18, 0.0f), Look::Plain);
    LootboxSceneLoader& loader = scene.CreateGameObject("LootboxSceneLoader").AddComponent<LootboxSceneLoader>();
    loader.SetFade(&fade, 0.25f);

    BuildTitle(scene, root);
    BuildGame(scene, root);
    BuildWin(scene, root, loader);
    BuildLose(scene, root);
    BuildMarketingHand(scene);
    BuildSaveFailedNotice(scene);
    return *root;
}

}  // namespace bc
