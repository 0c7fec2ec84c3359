/*
 * Composes the game scene for a test and steps it on a fixed clock. The public constructors all
 * end in the private one, which runs the test's preparation, resets the global engine state, loads
 * the content, and then builds the engine and switches to the game scene. The accessors look up
 * the active scene on each call, so they follow a Reload, whereas references a test took from the
 * old scene do not.
 */
#include "support/HeadlessGame.h"

#include <stdexcept>
#include <utility>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/di/SceneContext.h"
#include "engine/input/Input.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/content/ContentLoader.h"
#include "services/PlayerPrefsService.h"

namespace bc::test {

namespace {
bool g_gameAlive = false;
}

// Runs before the preference store is installed, since the guard is the first member. When it
// throws, its own destructor does not run, so the flag stays set for the game that is still alive.
HeadlessGame::OneAtATime::OneAtATime()
{
    if (g_gameAlive) throw std::logic_error("a HeadlessGame is still alive: reset it before making the next");
    g_gameAlive = true;
}

// Members are destroyed in reverse order, so the flag clears only after the previous preference
// store is back. This also happens when composing throws, and the next test can make its game.
HeadlessGame::OneAtATime::~OneAtATime() { g_gameAlive = false; }

HeadlessGame::HeadlessGame(std::string contentDir) : HeadlessGame(std::function<void()>{}, std::move(contentDir)) {}

// The preference is written when the returned function is called, not here, so it lands in the new
// game's store.
std::function<void()> HeadlessGame::ReturningPlayer()
{
    return [] { PlayerPrefsService::SetBoolValue(PlayerPrefsService::IsFirstTimeLaunch, false); };
}

// The lambda may write to `_renderer` because the private constructor calls it from its body, when
// all the members exist.
HeadlessGame::HeadlessGame(Vector2Int screenSize, const std::function<void()>& beforeCompose)
    : HeadlessGame([&] {
          // Before anything of the scene is made: the engine reads the size as it starts.
          _renderer.size = screenSize;
          if (beforeCompose) beforeCompose();
      })
{
}

HeadlessGame::HeadlessGame(const std::function<void()>& beforeCompose, std::string contentDir)
    : HeadlessGame(beforeCompose, GarageScreenFactory{}, std::move(contentDir))
{
}

HeadlessGame::HeadlessGame(const std::function<void()>& beforeCompose, GarageScreenFactory garage)
    : HeadlessGame(beforeCompose, std::move(garage), BOLTCART_SOURCE_CONTENT_DIR)
{
}

HeadlessGame::HeadlessGame(const std::function<void()>& beforeCompose, GarageScreenFactory garage,
                           std::string contentDir)
{
    if (beforeCompose) beforeCompose();
    // Clock, input and random state are global and would carry over from the previous test. The
    // fixed seed makes runs repeatable.
    Time::Reset();
    Input::Reset();
    Random::InitState(1);
    std::string error;
    // A test that composes the scene from broken content fails here, with the loader's line.
    if (!LoadContent(contentDir, content, error)) throw std::runtime_error(error);
    _engine = std::make_unique<Engine>(_renderer, input, false);
    RegisterGameScenes(_engine->scenes(), content, std::move(garage));
    _engine->scenes().SetWaitsForPreparation(true);  // tests run on the fixed clock, like --headless
    _engine->scenes().LoadScene(GameSceneIndex);
    // LoadScene only requests the switch; applying it here means the scene exists when the
    // constructor returns, with no frame run yet.
    _engine->scenes().ApplyPendingLoad();
}

// The scenes are unloaded while the preference store, input and content still exist, as members
// are destroyed only after this body.
HeadlessGame::~HeadlessGame() { _engine->scenes().UnloadAll(); }

Scene& HeadlessGame::scene() const { return *_engine->scenes().activeScene(); }

DiContainer& HeadlessGame::container() const
{
    return scene().FindObjectOfType<SceneContext>(true)->container();
}

void HeadlessGame::RunFrames(int count)
{
    for (int i = 0; i < count; ++i) _engine->RunFrame(1.0f / 60.0f);
}

void HeadlessGame::Reload()
{
    _engine->scenes().LoadScene(GameSceneIndex);
    RunFrames(1);
}

}  // namespace bc::test
