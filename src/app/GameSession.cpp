#include "app/GameSession.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/Say.h"
#include "app/autoplay/AutoplayBot.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/di/DiError.h"
#include "engine/input/CompositeInput.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/loop/Engine.h"
#include "engine/loop/FramePacer.h"
#include "engine/platform/GameWindow.h"
#include "scenes/GameSceneBuilder.h"

namespace bc {
namespace {

// How long after launch the first frame was presented, when the launcher stamped the time.
void ReportFirstFrame()
{
    const char* launched = std::getenv("BOLTCART_LAUNCH_NS");
    if (!launched) return;
    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    const double ms = static_cast<double>(now - std::atoll(launched)) / 1e6;
    std::fprintf(stderr, "first frame presented %.1f ms after launch\n", ms);
}

}  // namespace

GameSession::GameSession(const CommandLine& cl, GameContent& content, ScriptedInput& script)
    : _cl(cl), _content(content), _script(script)
{
}

GameSession::~GameSession() = default;

bool GameSession::OpenPlatform()
{
    if (_cl.headless) {
        _nullRenderer = std::make_unique<NullRenderer>(Vector2Int(_cl.width, _cl.height));
        return true;
    }
    std::string error;
    // A fixed-clock run (a bot, a script) must not wait for the display either.
    _window = GameWindow::Open({_cl.width, _cl.height, _cl.offscreen, !_cl.FixedClock() && _cl.maxFps > 0}, error);
    if (!_window) {
        Say(error);
        return false;
    }
    Log::Info("window open on the '{}' video driver", _window->VideoDriver());
    return true;
}

void GameSession::StartEngine()
{
    IRenderer& renderer = _window ? _window->Renderer() : *_nullRenderer;
    if (_cl.autoplay) {
        AutoplayBot::Settings settings;
        settings.runs = _cl.runs;
        // stdout carries only these lines; flushed each, so a reader sees a run as it ends.
        _bot = std::make_unique<AutoplayBot>(settings, [](const std::string& line) {
            std::fputs(line.c_str(), stdout);
            std::fputc('\n', stdout);
            std::fflush(stdout);
        });
        Input::Reset();  // no press left over from an earlier game in this process
    }
    IInputBackend* pointerSource = _bot ? static_cast<IInputBackend*>(_bot.get()) : &_script;
    IInputBackend* input = pointerSource;
    if (_window) {
        _composite = std::make_unique<CompositeInput>(_window->Input(), *pointerSource);
        input = _composite.get();
    }

    _engine = std::make_unique<Engine>(renderer, *input, !_cl.headless);
    if (_bot) _bot->Attach(_engine->scenes());
    for (const auto& shot : _cl.screenshots) _engine->AddScreenshot(shot.frame, shot.path);
    RegisterGameScenes(_engine->scenes(), _content);
}

int GameSession::Play()
{
    try {
        _engine->scenes().LoadScene(GameSceneIndex);
        _engine->scenes().ApplyPendingLoad();
        RunFrames();
    } catch (const DiError& e) {
        Say(std::string("the game scene cannot be composed: ") + e.what());
        return ExitBadData;
    } catch (const std::exception& e) {
        Say(std::string("stopped: ") + e.what());
        return ExitFailure;
    }
    return ExitOk;
}

// 0: until the game quits.
int GameSession::LastFrame(bool noDisplay) const
{
    // Without --frames a run without a display lasts until its script and screenshots are
    // done. The bot decides by itself when it is done.
    int lastFrame = _cl.frames;
    if (lastFrame == 0 && noDisplay && !_bot) {
        lastFrame = std::max(_script.LastScriptedFrame(), 1);
        for (const auto& shot : _cl.screenshots) lastFrame = std::max(lastFrame, shot.frame);
    }
    return lastFrame;
}

void GameSession::RunFrames()
{
    // Headless, offscreen, scripted and bot frames advance by a fixed 1/60 s as fast as they
    // can; a player's window runs on the clock, paced so it does not draw faster than it shows.
    const bool fixedClock = _cl.FixedClock();
    // A window stays open after its script; only runs without a display end on their own.
    const int lastFrame = LastFrame(_cl.headless || _cl.offscreen);
    FramePacer pacer(fixedClock || !_window ? 0 : _cl.maxFps);
    auto previous = std::chrono::steady_clock::now();
    bool firstPresented = false;
    while (!_engine->quitRequested() && (lastFrame == 0 || Time::frameCount() < lastFrame)) {
        float dt = 1.0f / 60.0f;
        if (!fixedClock) {
            const auto now = std::chrono::steady_clock::now();
            dt = std::min(std::chrono::duration<float>(now - previous).count(), 0.1f);
            if (Time::frameCount() == 0) dt = 1.0f / 60.0f;
            previous = now;
        }
        _engine->RunFrame(dt);
        if (!firstPresented && _window) {
            firstPresented = true;
            ReportFirstFrame();
        }
        pacer.Wait(_engine->frameAtRest());
    }
}

int GameSession::ShutDown(int exitCode)
{
    if (_bot && exitCode == ExitOk) {
        if (!_bot->StopReason().empty()) Say(_bot->StopReason());
        if (!_bot->Succeeded()) {
            if (_bot->StopReason().empty())
                Say("autoplay played " + std::to_string(_bot->RunsPlayed()) + " of " + std::to_string(_bot->RunsAsked()) +
                    " runs before the game stopped");
            exitCode = ExitFailure;
        }
    }
    if (_engine->screenshotsPending()) {
        Say("some --screenshot frames were never reached; run more --frames");
        exitCode = exitCode ? exitCode : ExitFailure;
    }
    if (_engine->screenshotFailures() > 0 && exitCode == ExitOk) exitCode = ExitFailure;
    _engine->scenes().UnloadAll();
    return exitCode;
}

}  // namespace bc
