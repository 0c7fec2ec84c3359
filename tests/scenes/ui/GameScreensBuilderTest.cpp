// The game scene's screens as built: the names the bot presses by, the hidden start state the
// screen flow relies on, and a layout that keeps every widget on screen and every button clear
// of the others on phones and windows of either orientation.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "garage/UIScreen.h"
#include "lootbox/LootboxSceneLoader.h"
#include "scenes/ui/GameScreensBuilder.h"
#include "scenes/ui/UiNames.h"
#include "screens/MarketingHand.h"
#include "screens/WinScreen.h"
#include "screens/WinSkinProgress.h"
#include "support/EngineFixture.h"

namespace bc {
namespace {

// Builds the game scene's UI once per test through BuildGameScreens and inspects the resulting
// object tree without running a frame. Because most of that tree is inactive, the tests reach it
// through FindAny and prove where an object sits with IsBelow. The parameterised layout suite
// reuses the same fixture, changes the global screen size after the build and then compares the
// rectangles the widgets report. A new widget is held to the on-screen rule automatically, but its
// name has to be added to the tables here before its start state or its place in the run display
// is checked.
class GameScreensBuilderTest : public test::EngineFixture {
protected:
    // The builder is assigned before the load is requested, and the pending load is applied at
    // once, so the screens exist by the time a test body starts.
    GameScreensBuilderTest()
    {
        build = [](Scene& s) { BuildGameScreens(s); };
        engine.scenes().LoadScene(0);
        engine.scenes().ApplyPendingLoad();
    }
    // The screen size is static state that outlives the fixture; without this reset, the last
    // layout size would leak into whichever test runs next in the process.
    ~GameScreensBuilderTest() override { Screen::SetSize(1280, 720); }

    // Scene::Find only sees active objects; most of the UI starts hidden.
    GameObject* FindAny(std::string_view name)
    {
        // Depth-first walk with an explicit stack, starting from all roots. The last entry pushed
        // is visited first, so with roots A and B all of B's subtree is searched before A; if two
        // objects share a name, that order decides which one is returned.
        std::vector<Transform*> open;
        for (GameObject* root : scene().RootObjects()) open.push_back(&root->transform());
        while (!open.empty()) {
            Transform* t = open.back();
            open.pop_back();
            if (t->gameObject().name() == name) return &t->gameObject();
            open.insert(open.end(), t->children().begin(), t->children().end());
        }
        // The ASSERT macros cannot be used in a function that returns a value, so the failure is
        // recorded and the caller carries on with null.
        ADD_FAILURE() << "no object named " << name;
        return nullptr;
    }
    // Climbs from the object to its root by parent links. The object itself is compared first, so
    // it counts as being below itself.
    static bool IsBelow(const GameObject& object, const GameObject& ancestor)
    {
        for (const Transform* t = &object.transform(); t; t = t->parent())
            if (&t->gameObject() == &ancestor) return true;
        return false;
    }
};

TEST_F(GameScreensBuilderTest, ScreensAndButtonsCarryTheirNamesAndStartHidden)
{
    for (const char* name : {UiNames::TitleScreen, UiNames::GameScreen, UiNames::WinScreen, UiNames::LoseScreen}) {
        SCOPED_TRACE(name);
        // Scene::Find succeeding is itself the check that the screen object is active; FindAny
        // would return it either way.
        GameObject* object = scene().Find(name);
        ASSERT_NE(object, nullptr) << "the screen object itself is active, so its listeners are";
        auto* screen = object->GetComponent<UIScreen>();
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->Contents(), nullptr);
        EXPECT_FALSE(screen->Contents()->activeSelf());
        EXPECT_TRUE(IsBelow(*screen->Contents(), *object));
    }
    const struct {
        const char* name;
        const char* screen;
    } buttons[] = {{UiNames::TitleStartButton, UiNames::TitleScreen}, {UiNames::ResetButton, UiNames::GameScreen},
                   {UiNames::HelpButton, UiNames::GameScreen},        {UiNames::NextButton, UiNames::WinScreen},
                   {UiNames::RestartButton, UiNames::LoseScreen}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        GameObject* object = FindAny(b.name);
        ASSERT_NE(object, nullptr);
        EXPECT_NE(object->GetComponent<Button>(), nullptr);
        // Read together with the FindAny result above: the button exists, yet the active-only
        // search misses it, so it must be hidden.
        EXPECT_EQ(scene().Find(b.name), nullptr) << "not findable (so not pressable) before its screen shows";
        EXPECT_TRUE(IsBelow(*object, *FindAny(b.screen)));
        // The true argument includes inactive children. Without it the loop would find no labels
        // under the hidden contents and pass without checking anything.
        for (Text* label : object->GetComponentsInChildren<Text>(true)) EXPECT_FALSE(label->WantsPointer());
    }
    // Hidden inside hidden contents: the screens switch these themselves.
    for (const char* name : {UiNames::HelpButton, "NoEnergyNotice", UiNames::PressPrompt, UiNames::ReleasePrompt})
        EXPECT_FALSE(FindAny(name)->activeSelf()) << name;
    // Being interactable is separate from being active: this button has to start disabled as well
    // as hidden.
    EXPECT_FALSE(FindAny(UiNames::NextButton)->GetComponent<Button>()->interactable());
}

TEST_F(GameScreensBuilderTest, UnlockBarSitsInTheWinContentsAndTheFadeIsAClearTopLayer)
{
    auto* win = FindAny(UiNames::WinScreen)->GetComponent<WinScreen>();
    auto* bar = scene().FindObjectOfType<WinSkinProgress>(true);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(IsBelow(bar->gameObject(), *win->Contents())) << "it must first start when the win screen shows";
    EXPECT_FLOAT_EQ(bar->progressPerLevel, 0.25f);

    ASSERT_NE(scene().FindObjectOfType<LootboxSceneLoader>(true), nullptr);
    EXPECT_FLOAT_EQ(scene().FindObjectOfType<LootboxSceneLoader>(true)->FadeOutTime(), 0.25f);
    Image* fade = FindAny("Fade")->GetComponent<Image>();
    EXPECT_EQ(fade->alpha(), 0.0f);
    EXPECT_FALSE(fade->WantsPointer()) << "an invisible fade must not swallow every press";
    // The comparison is strict, so another canvas with an equal order fails too. The fade's own
    // canvas is skipped because it could never be below itself, while inactive canvases, the
    // recording hand's included, are compared.
    int highest = fade->canvas()->sortingOrder;
    for (Canvas* canvas : scene().FindObjectsOfType<Canvas>(true)) {
        if (canvas == fade->canvas()) continue;
        EXPECT_LT(canvas->sortingOrder, highest);
    }
}

// The recording hand is in the scene, switched off, on a canvas above the game's UI.
TEST_F(GameScreensBuilderTest, TheRecordingHandIsBuiltSwitchedOff)
{
    GameObject* canvas = FindAny("MarketingHandCanvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_FALSE(canvas->activeSelf());
    GameObject* hand = FindAny("MarketingHand");
    ASSERT_NE(hand, nullptr);
    EXPECT_NE(hand->GetComponent<MarketingHand>(), nullptr);
    // The hand has no active check of its own; being under the inactive canvas is what keeps it
    // off.
    EXPECT_TRUE(IsBelow(*hand, *canvas));
    for (UIElement* element : canvas->GetComponentsInChildren<UIElement>(true))
        EXPECT_FALSE(element->WantsPointer()) << "it must never take a press from the game";
}

// The HUD is driven by holding the screen anywhere: apart from the buttons, nothing on the
// game screen may take the press.
TEST_F(GameScreensBuilderTest, OnlyButtonsOfTheGameScreenTakePresses)
{
    for (UIElement* element : FindAny(UiNames::GameScreen)->GetComponentsInChildren<UIElement>(true)) {
        if (!element->WantsPointer()) continue;
        // The search goes up through the parents, so a graphic that forms part of a button may
        // take the press as well.
        EXPECT_NE(element->gameObject().GetComponentInParent<Button>(), nullptr) << element->gameObject().name();
    }
}

struct ScreenSize {
    // Pixels. The text beside them becomes the test's name suffix, so it must be unique and hold
    // only letters, digits or underscores.
    int width, height;
    const char* what;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second testing::Test
// base next to the fixture's.
class GameScreensLayoutTest : public GameScreensBuilderTest, public ::testing::WithParamInterface<ScreenSize> {};

// Rects do not depend on activity, so hidden widgets are measured as they would show. The
// recording hand is left out: it rests beyond the screen's edge on purpose.
void ExpectAllOnScreen(Scene& scene, const ScreenSize& size)
{
    // Half a pixel of slack for rounding: at a width of 1080, edges from -0.5 to 1080.5 pass.
    constexpr float eps = 0.5f;
    for (UIElement* element : scene.FindObjectsOfType<UIElement>(true)) {
        // An element without a canvas is still measured.
        if (element->canvas() && element->canvas()->gameObject().name() == "MarketingHandCanvas") continue;
        const Rect r = element->screenRect();
        SCOPED_TRACE(element->gameObject().name());
        EXPECT_GE(r.min.x, -eps);
        EXPECT_GE(r.min.y, -eps);
        EXPECT_LE(r.max().x, float(size.width) + eps);
        EXPECT_LE(r.max().y, float(size.height) + eps);
    }
}

bool Overlap(const Rect& a, const Rect& b)
{
    // Strict comparisons let neighbours touch: spans 0 to 100 and 100 to 200 do not overlap, since
    // 100 < 100 is false.
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

TEST_P(GameScreensLayoutTest, EverythingOnScreenAndButtonsApart)
{
    const ScreenSize size = GetParam();
    // The scene is already built and no frame runs before the rectangles are read, so they have to
    // answer for the new size right away.
    Screen::SetSize(size.width, size.height);
    ExpectAllOnScreen(scene(), size);

    // Using the shorter side gives both orientations the same minimum: 1080 by 2400 and 2400 by
    // 1080 each ask for 108 pixels, and 1280 by 720 asks for 72.
    const float shortSide = float(std::min(size.width, size.height));
    for (const char* screenName : {UiNames::TitleScreen, UiNames::GameScreen, UiNames::WinScreen, UiNames::LoseScreen}) {
        // Buttons are gathered per screen, so two on different screens may occupy the same place.
        std::vector<Button*> buttons = FindAny(screenName)->GetComponentsInChildren<Button>(true);
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const Rect a = buttons[i]->screenRect();
            // Big enough for a thumb: a tenth of the short side at least.
            EXPECT_GE(std::min(a.size.x, a.size.y), 0.1f * shortSide) << buttons[i]->gameObject().name();
            for (std::size_t j = i + 1; j < buttons.size(); ++j)
                EXPECT_FALSE(Overlap(a, buttons[j]->screenRect()))
                    << buttons[i]->gameObject().name() << " / " << buttons[j]->gameObject().name();
        }
    }

    // The run's display: each piece has its own place (the two prompts share one; they never
    // show together).
    const char* hud[] = {"LevelPanel",  "MoneyPanel", UiNames::ResetButton, "NoEnergyNotice", UiNames::HelpButton,
                         "Speedometer", "FuelGauge",  "TrackProgress",      UiNames::PressPrompt};
    // Starting j after i tests each pair once and never a piece against itself: nine names give 36
    // pairs. Pieces that start hidden take part, since they can appear beside the others.
    for (std::size_t i = 0; i < std::size(hud); ++i)
        for (std::size_t j = i + 1; j < std::size(hud); ++j) {
            const Rect a = FindAny(hud[i])->GetComponent<UIElement>()->screenRect();
            const Rect b = FindAny(hud[j])->GetComponent<UIElement>()->screenRect();
            EXPECT_FALSE(Overlap(a, b)) << hud[i] << " / " << hud[j];
        }
    // Kept out of the table, where it would collide with the press prompt, and compared with the
    // help button separately.
    const Rect release = FindAny(UiNames::ReleasePrompt)->GetComponent<UIElement>()->screenRect();
    EXPECT_FALSE(Overlap(release, FindAny(UiNames::HelpButton)->GetComponent<UIElement>()->screenRect()));
}

// Each size runs the whole layout test on a freshly built scene, reported under a name ending in,
// for example, Portrait16x9.
INSTANTIATE_TEST_SUITE_P(Sizes, GameScreensLayoutTest,
                         ::testing::Values(ScreenSize{1080, 1920, "Portrait16x9"}, ScreenSize{1280, 720, "Window16x9"},
                                           ScreenSize{1080, 2400, "Portrait20x9"}, ScreenSize{2400, 1080, "Landscape20x9"},
                                           ScreenSize{1536, 2048, "Tablet4x3"}),
                         [](const ::testing::TestParamInfo<ScreenSize>& p) { return std::string(p.param.what); });

}  // namespace
}  // namespace bc
