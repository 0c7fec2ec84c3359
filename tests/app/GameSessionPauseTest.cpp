// A window that goes to the background stops the game: no frame runs until it is back, and
// the press that brings it back is the game's, while one made in the background is not.
#include "app/GameSession.h"

#include <gtest/gtest.h>

// SDL is private to the engine library; its headers are reached through their system path.
#include <SDL2/SDL.h>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "scenes/GameContent.h"
#include "scenes/content/ContentLoader.h"

namespace bc {
namespace {

std::vector<std::string> s_lines;

void Keep(LogLevel, std::string_view line, void*)
{
    if (line.find("paused") != std::string_view::npos || line.find("resumed") != std::string_view::npos)
        s_lines.emplace_back(line);
}

void PushWindow(Uint8 what)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
}

void PushPress(int x, int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

TEST(GameSessionPauseTest, NoFrameRunsInTheBackgroundAndThePressThatBringsItBackCounts)
{
    CommandLine cl;
    std::string error;
    ASSERT_TRUE(CommandLine::Parse({"--offscreen", "--frames", "12", "--seed", "1", "--width", "320", "--height", "200"},
                                   cl, error))
        << error;
    MemoryPreferenceStore store;
    PlayerPrefs::Scope prefs(store);
    GameContent content;
    ASSERT_TRUE(LoadContent(BOLTCART_SOURCE_CONTENT_DIR, content, error)) << error;
    Random::InitState(1);
    Time::Reset();
    Input::Reset();
    s_lines.clear();
    Log::SetCapture(Keep, nullptr);

    ScriptedInput script;
    GameSession session(cl, content, script);
    ASSERT_TRUE(session.OpenPlatform());
    // All before the first frame: it sees the focus go and ends; the paused loop drops the
    // press made meanwhile and stops reading at the return, so the second press reaches frame 2.
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    PushPress(10, 10);
    PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    PushPress(300, 50);
    session.StartEngine();
    EXPECT_EQ(session.Play(), ExitOk);
    const int framesRun = Time::frameCount();
    const bool held = Input::GetPointer();
    const Vector2 at = Input::pointerPosition();
    EXPECT_EQ(session.ShutDown(ExitOk), ExitOk);
    Log::SetCapture(nullptr, nullptr);

    EXPECT_EQ(s_lines, (std::vector<std::string>{"paused at frame 1: the window is in the background",
                                                  "resumed at frame 1"}));
    EXPECT_FALSE(session.Paused());
    EXPECT_EQ(framesRun, 12) << "the pause cost no frame of the run";
    EXPECT_TRUE(held);
    EXPECT_EQ(at, Vector2(300, 149)) << "the press made in the background would have held the pointer first";
}

}  // namespace
}  // namespace bc
