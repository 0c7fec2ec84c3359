/*
 * Feeds hand-built SDL events to a fresh SdlInput per case and checks what comes out: pointer
 * events, the quit flag, and calls to the activity, fullscreen and pause listeners. Most tests
 * hand events straight to Translate, which needs no running SDL. The two that depend on queue
 * order or on the event hook push to SDL's queue and call Poll, between SDL_Init and SDL_Quit.
 * Sizes are set before any event whose position is checked, since window coordinates are scaled,
 * flipped and clamped by them.
 */
#include "engine/platform/SdlInput.h"

#include <gtest/gtest.h>

// SDL is private to the engine library; its headers are reached through their system path.
#include <SDL2/SDL.h>

#include "engine/core/Application.h"

namespace bc {
namespace {

using Kind = PointerEvent::Kind;

// Positions are in window coordinates with y growing downwards, as SDL reports them. A which of 0
// stands for an ordinary mouse; SDL_TOUCH_MOUSEID marks the mouse event SDL makes up from a touch.
SDL_Event Button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0)
{
    // Zeroing the whole union gives the fields not set here a fixed value instead of stack
    // garbage.
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event Down(int x, int y, Uint32 which = 0) { return Button(SDL_MOUSEBUTTONDOWN, x, y, SDL_BUTTON_LEFT, which); }
SDL_Event Up(int x, int y, Uint32 which = 0) { return Button(SDL_MOUSEBUTTONUP, x, y, SDL_BUTTON_LEFT, which); }
SDL_Event Motion(int x, int y, Uint32 which = 0)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
// Here x and y are fractions of the window from 0 to 1, not pixels. The touch device is the same
// for all fingers, so id alone tells them apart.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y)
{
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
// Modifiers and repeat stay zero, so this is a fresh press with nothing else held. The scancode is
// zero too: code under test has to go by the keycode.
SDL_Event Key(SDL_Keycode key)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
}
// A repeat other than 0 marks the key events the system sends while a key is held down.
SDL_Event KeyWith(SDL_Keycode key, Uint16 mod, Uint8 repeat = 0)
{
    SDL_Event e = Key(key);
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}
SDL_Event App(Uint32 type)
{
    SDL_Event e{};
    e.type = type;
    return e;
}
SDL_Event Window(Uint8 what)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}
SDL_Event Quit()
{
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
}

// Events are given in window units, or fractions for fingers, while expected positions are in
// drawable pixels from the bottom left. Rows that leave out quit expect no quit request.
struct InputCase {
    const char* name;
    Vector2Int window, drawable;
    std::vector<SDL_Event> events;
    std::vector<PointerEvent> expected;
    bool quit = false;
};

// Width and height differ, so swapped axes would show. Valid pixels run from 0 to 99 across and 0
// to 49 up.
constexpr Vector2Int Small{100, 50};

// Expected y is the drawable height less 1 less the scaled y. On the dense screen (10, 20) doubles
// to (20, 40), and 99 - 40 gives 59. A finger at x 1.0 lands on 200 and clamps to 199; at y 1 it
// gives 99 - 100 = -1 and clamps to 0. On losing focus the release carries the last known
// position, (30, 39), and the real release that follows adds nothing.
const InputCase Cases[] = {
    {"mouse press, drag and release flip to a bottom-left origin",
     Small, Small,
     {Down(10, 0), Motion(20, 10), Up(20, 49)},
     {{Kind::Down, {10, 49}}, {Kind::Move, {20, 39}}, {Kind::Up, {20, 0}}}},
    {"motion without a press still moves the pointer", Small, Small, {Motion(5, 5)}, {{Kind::Move, {5, 44}}}},
    {"window coordinates scale to pixels on a dense screen",
     Small, {200, 100},
     {Down(10, 20)},
     {{Kind::Down, {20, 59}}}},
    {"positions outside the window clamp to its edge",
     Small, Small,
     {Down(50, 25), Motion(-5, 80), Motion(130, -10)},
     {{Kind::Down, {50, 24}}, {Kind::Move, {0, 0}}, {Kind::Move, {99, 49}}}},
    {"other buttons are not the pointer", Small, Small,
     {Button(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT), Button(SDL_MOUSEBUTTONUP, 1, 1, SDL_BUTTON_RIGHT)}, {}},
    {"finger coordinates span the window",
     Small, {200, 100},
     {Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f), Finger(SDL_FINGERMOTION, 7, 1.0f, 0.0f), Finger(SDL_FINGERUP, 7, 0, 1)},
     {{Kind::Down, {50, 49}}, {Kind::Move, {199, 99}}, {Kind::Up, {0, 0}}}},
    {"mouse copies of a touch count once",
     Small, Small,
     {Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), Down(50, 25, SDL_TOUCH_MOUSEID), Motion(60, 25, SDL_TOUCH_MOUSEID),
      Finger(SDL_FINGERUP, 7, 0.5f, 0.5f), Up(50, 25, SDL_TOUCH_MOUSEID)},
     {{Kind::Down, {50, 24}}, {Kind::Up, {50, 24}}}},
    {"only the first finger drives the pointer",
     Small, Small,
     {Finger(SDL_FINGERDOWN, 1, 0.1f, 0.5f), Finger(SDL_FINGERDOWN, 2, 0.9f, 0.5f), Finger(SDL_FINGERMOTION, 2, 0.8f, 0.5f),
      Finger(SDL_FINGERMOTION, 1, 0.2f, 0.5f), Finger(SDL_FINGERUP, 2, 0.8f, 0.5f), Finger(SDL_FINGERUP, 1, 0.3f, 0.5f),
      Finger(SDL_FINGERMOTION, 2, 0.7f, 0.5f)},
     {{Kind::Down, {10, 24}}, {Kind::Move, {20, 24}}, {Kind::Up, {30, 24}}}},
    {"a finger does not take over a held mouse, nor its release",
     Small, Small,
     {Down(10, 10), Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Finger(SDL_FINGERUP, 1, 0.5f, 0.5f), Up(12, 10)},
     {{Kind::Down, {10, 39}}, {Kind::Up, {12, 39}}}},
    {"losing the focus releases a held pointer once",
     Small, Small,
     {Down(10, 10), Motion(30, 10), Window(SDL_WINDOWEVENT_FOCUS_LOST), Up(40, 10), Window(SDL_WINDOWEVENT_FOCUS_LOST)},
     {{Kind::Down, {10, 39}}, {Kind::Move, {30, 39}}, {Kind::Up, {30, 39}}}},
    {"Escape asks to quit", Small, Small, {Key(SDLK_ESCAPE)}, {}, true},
    {"closing the window asks to quit", Small, Small, {Window(SDL_WINDOWEVENT_CLOSE)}, {}, true},
    {"SDL_QUIT asks to quit", Small, Small, {Quit()}, {}, true},
    {"other keys do not quit", Small, Small, {Key(SDLK_SPACE), Key(SDLK_q)}, {}, false},
};

// GoogleTest finds this by argument-dependent lookup and prints the case name on failure instead
// of the struct's raw bytes.
void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

class SdlInputTest : public testing::TestWithParam<InputCase> {};

TEST_P(SdlInputTest, MapsEventsToOnePrimaryPointer)
{
    const InputCase& c = GetParam();
    SdlInput input;
    input.SetSizes(c.window, c.drawable);
    std::vector<PointerEvent> out;
    for (const SDL_Event& e : c.events) input.Translate(e, out);
    // Stops here on a mismatch, because the loop below indexes expected with out's indices.
    ASSERT_EQ(out.size(), c.expected.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        EXPECT_EQ(out[i].kind, c.expected[i].kind) << "event " << i;
        // Finger positions are float products (0.3 × 100 is not exactly 30).
        EXPECT_NEAR(out[i].position.x, c.expected[i].position.x, 1e-3f) << "event " << i;
        EXPECT_NEAR(out[i].position.y, c.expected[i].position.y, 1e-3f) << "event " << i;
    }
    EXPECT_EQ(input.QuitRequested(), c.quit);
    // Once a sequence ends in a release nothing may still be held. Rows that end in a press or
    // move, or expect no events, pass this line whatever the state.
    EXPECT_FALSE(input.PointerHeld() && !c.expected.empty() && c.expected.back().kind == Kind::Up);
}

// Tests are named by index because the case names hold spaces and commas, which GoogleTest does
// not accept in test names.
INSTANTIATE_TEST_SUITE_P(Events, SdlInputTest, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<InputCase>& p) { return std::to_string(p.index); });

// The window is inactive while any reason holds (focus elsewhere, minimised, app in the
// background); the handler hears each change once, a held press is let go on the way out and
// no press starts until the window is back.
struct ActivityCase {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<bool> changes;  // what the handler was told, in order
    // Kinds alone are compared; positions are covered by the table above.
    std::vector<Kind> pointer;
};

TEST(SdlInputActivityTest, PausesAndResumesOnceForEachChange)
{
    // In the second case minimising pauses and losing focus adds a second reason, so restoring
    // clears just one of them and the press at (1, 1) is dropped; gaining focus clears the last
    // and resumes. In the phone case no finger is ever lifted: the release comes from entering the
    // background, and finger 2, pressed while away, must not keep finger 3 from becoming the
    // pointer.
    const ActivityCase cases[] = {
        {"focus lost releases the press; no press until it is back",
         {Down(10, 10), Window(SDL_WINDOWEVENT_FOCUS_LOST), Down(20, 20), Up(20, 20), Window(SDL_WINDOWEVENT_FOCUS_GAINED),
          Down(30, 30)},
         {false, true},
         {Kind::Down, Kind::Up, Kind::Down}},
        {"restored but without the focus stays paused",
         {Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_RESTORED), Down(1, 1),
          Window(SDL_WINDOWEVENT_FOCUS_GAINED)},
         {false, true},
         {}},
        {"repeated losses are one pause",
         {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_MINIMIZED)},
         {false},
         {}},
        {"a phone's app switcher",
         {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), App(SDL_APP_WILLENTERBACKGROUND), Finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f),
          App(SDL_APP_DIDENTERFOREGROUND), Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f)},
         {false, true},
         {Kind::Down, Kind::Up, Kind::Down}},
        {"maximising a minimised, focused window brings it back",
         {Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_MAXIMIZED)},
         {false, true},
         {}},
    };
    for (const ActivityCase& c : cases) {
        SdlInput input;
        input.SetSizes(Small, Small);
        std::vector<bool> changes;
        input.SetActivityHandler([&](bool active) { changes.push_back(active); });
        std::vector<PointerEvent> out;
        for (const SDL_Event& e : c.events) input.Translate(e, out);
        EXPECT_EQ(changes, c.changes) << c.name;
        std::vector<Kind> kinds;
        for (const PointerEvent& e : out) kinds.push_back(e.kind);
        EXPECT_EQ(kinds, c.pointer) << c.name;
        // A new input counts as active, so with no changes it should still be; the empty check
        // also keeps back() off an empty vector.
        EXPECT_EQ(input.Active(), c.changes.empty() || c.changes.back()) << c.name;
    }
}

// The press that brings the window back belongs to the first running frame, so a poll ends
// at the change and leaves the rest of SDL's queue for the next one.
TEST(SdlInputActivityTest, APollEndsWhereTheWindowComesBack)
{
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SdlInput input;
    input.SetSizes(Small, Small);
    std::vector<PointerEvent> ignored;
    // Makes the window inactive directly, so the queue holds just the return and the press behind
    // it.
    input.Translate(Window(SDL_WINDOWEVENT_FOCUS_LOST), ignored);
    int resumes = 0;
    input.SetActivityHandler([&](bool active) { resumes += active ? 1 : 0; });
    // SDL_PushEvent copies the event into the queue, so the address of a by-value parameter is
    // enough.
    auto push = [](SDL_Event e) { SDL_PushEvent(&e); };

    push(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    push(Down(5, 5));
    std::vector<PointerEvent> paused, running;
    input.Poll(1, paused);
    // Taken between the polls, to prove the resume came from the first one and not the second.
    const int resumesAfterFirstPoll = resumes;
    input.Poll(1, running);
    // Shut down before the checks, since a failing ASSERT returns from the test and would leave
    // SDL running for later ones.
    SDL_Quit();

    EXPECT_EQ(resumesAfterFirstPoll, 1);
    EXPECT_TRUE(paused.empty());
    ASSERT_EQ(running.size(), 1u);
    EXPECT_EQ(running[0].kind, Kind::Down);
}

// Alt counts on either side and with either Enter key, while a repeat is ignored; otherwise
// holding F11 would flip the mode over and over.
TEST(SdlInputFullscreenKeyTest, F11OrAltEnterTogglesOncePerPress)
{
    const struct {
        const char* name;
        SDL_Event key;
        bool toggles;
    } cases[] = {
        {"F11", Key(SDLK_F11), true},
        {"Alt+Enter", KeyWith(SDLK_RETURN, KMOD_LALT), true},
        {"right Alt+keypad Enter", KeyWith(SDLK_KP_ENTER, KMOD_RALT), true},
        {"Enter alone", Key(SDLK_RETURN), false},
        {"F11 held down repeats", KeyWith(SDLK_F11, KMOD_NONE, 1), false},
        {"Alt+F4 is the desktop's", KeyWith(SDLK_F4, KMOD_LALT), false},
        {"Ctrl+Enter", KeyWith(SDLK_RETURN, KMOD_LCTRL), false},
    };
    for (const auto& c : cases) {
        SdlInput input;
        int toggles = 0;
        input.SetFullscreenToggle([&] { ++toggles; });
        std::vector<PointerEvent> out;
        input.Translate(c.key, out);
        EXPECT_EQ(toggles, c.toggles ? 1 : 0) << c.name;
        // None of these keys may quit either, Alt+F4 included.
        EXPECT_FALSE(input.QuitRequested()) << c.name;
    }
}

// The debug overlay may swallow presses it wants, never the release of a press the game holds.
TEST(SdlInputHookTest, OverlayCannotSwallowTheReleaseOfAHeldPointer)
{
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SdlInput input;
    input.SetSizes(Small, Small);
    bool swallow = false;
    int seen = 0;
    // Returning true keeps the event from the game. The hook reads swallow by reference, so the
    // test can change its answer between polls.
    input.SetEventHook([&](const SDL_Event&) {
        ++seen;
        return swallow;
    });
    std::vector<PointerEvent> out;
    auto push = [](SDL_Event e) { SDL_PushEvent(&e); };

    push(Down(1, 1));
    input.Poll(1, out);
    swallow = true;
    // The first poll left the pointer held, so this release must get through although the hook
    // claims it. The press after it starts something new and is swallowed, which leaves two events
    // in out.
    push(Up(1, 1));
    push(Down(2, 2));
    input.Poll(2, out);
    SDL_Quit();

    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].kind, Kind::Down);
    EXPECT_EQ(out[1].kind, Kind::Up);
    EXPECT_FALSE(input.PointerHeld());
    // The hook is shown all three events, including the release it could not withhold.
    EXPECT_EQ(seen, 3);
}

}  // namespace
}  // namespace bc

namespace bc {
namespace {

// Minimising (a desktop's background) and the phone's background notices tell the application
// once per change.
TEST(SdlInputPauseTest, BackgroundAndForegroundReachTheApplication)
{
    std::vector<bool> heard;
    const Connection listening = Application::PauseChanged().Connect(
        Event<bool>::Handler::Function([&heard](bool paused) { heard.push_back(paused); }));
    SdlInput input;
    std::vector<PointerEvent> out;
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_Event foreground{};
    foreground.type = SDL_APP_DIDENTERFOREGROUND;
    // The second minimise changes nothing and is not reported. Restoring resumes, then the
    // background and foreground notices pause and resume again, giving true, false, true, false.
    // No sizes are set because no event here has a position.
    for (const SDL_Event& e : {Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_MINIMIZED),
                               Window(SDL_WINDOWEVENT_RESTORED), background, foreground})
        input.Translate(e, out);
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true, false}));
    // Asks the application itself, so its stored state is checked as well as the notices it sent.
    EXPECT_FALSE(Application::isPaused());
}

}  // namespace
}  // namespace bc
