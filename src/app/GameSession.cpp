#include "app/GameSession.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/Say.h"
#include "app/StopSignals.h"
#include "app/WindowSettings.h"
#include "app/autoplay/AutoplayBot.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/debug/DebugConsole.h"
#include "engine/di/DiError.h"
#include "engine/files/Paths.h"
#include "engine/input/CompositeInput.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/loop/Engine.h"
#include "engine/loop/FramePacer.h"
#include "engine/platform/GameWindow.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "partners/PartnerSdks.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/sdk/TarvixLauncherBuilder.h"
#include "sdk/DeviceInfo.h"
#include "sdk/GDPR_screen_handler.h"
#include "sdk/TarvixSdkState.h"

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

GameSession::~GameSession()
{
    // The SDK's settings point into the content, which goes with the caller; the launcher's
    // last callbacks (as the engine goes, after this) read the defaults.
    TarvixSdkState::Reset();
}

// Only a player's window comes back where it was left: a replay's pixel coordinates and
// screenshots need the size its command line gives, and --width/--height say what is wanted.
bool GameSession::RemembersWindowPlacement() const
{
    return !_cl.headless && !_cl.offscreen && !_cl.autoplay && _cl.inputScript.empty() && !_cl.sizeGiven;
}

// Beside the progress, in the folder the game opened and locked at start-up: working the folder
// out again here could name another one (or none) than the one in use.
std::string GameSession::WindowSettingsPath() const
{
    const std::string& dataDir = Paths::PersistentDataPath();
    return dataDir.empty() ? std::string() : Paths::Join(dataDir, WindowSettings::FileName);
}

bool GameSession::OpenPlatform()
{
    std::string timesError;
    if (!_cl.frameTimesPath.empty() && !_frameTimes.Open(_cl.frameTimesPath, timesError)) {
        Say(timesError);
        return false;
    }
    if (_cl.headless) {
        _nullRenderer = std::make_unique<NullRenderer>(Vector2Int(_cl.width, _cl.height));
        // Said every time: an earlier session in this process may have named its window's device.
        DeviceInfo::SetGraphicsDeviceName("null");
        return true;
    }
    GameWindowRequest request;
    request.width = _cl.width;
    request.height = _cl.height;
    request.offscreen = _cl.offscreen;
    if (RemembersWindowPlacement() && !WindowSettingsPath().empty()) {
        if (const auto placement = WindowSettings::Load(WindowSettingsPath())) {
            request.width = placement->size.x;
            request.height = placement->size.y;
            request.position = placement->position;
            request.fullscreen = placement->fullscreen;
        }
    }
    std::string error;
    // A fixed-clock run (a bot, a script) must not wait for the display either.
    request.vsync = !_cl.FixedClock() && _cl.maxFps > 0;
    _window = GameWindow::Open(request, error);
    if (!_window) {
        Say(error);
        return false;
    }
    _window->SetActivityHandler([this](bool active) { OnWindowActivity(active); });
    Log::Info("window open on the '{}' video driver", _window->VideoDriver());
    // The SDK's first-launch event reports the device the game draws with.
    DeviceInfo::SetGraphicsDeviceName(_window->GraphicsDeviceName());
    return true;
}

// Called by the window when it goes to the background and when it is back.
void GameSession::OnWindowActivity(bool active)
{
    if (active) {
        Resume();
        return;
    }
    Pause();
    SaveOnFocusLoss();
}

void GameSession::Pause()
{
    if (_paused) return;
    _paused = true;
    Log::Info("paused at frame {}: the window is in the background", Time::frameCount());
}

void GameSession::Resume()
{
    if (!_paused) return;
    _paused = false;
    Log::Info("resumed at frame {}", Time::frameCount());
}

void GameSession::WaitWhilePaused()
{
    // A press cannot start while the window is inactive, so the events dropped here are only
    // moves; the window stops reading at its return, leaving a press that brings it back to
    // the first running frame.
    std::vector<PointerEvent> dropped;
    if (_window) _window->Input().Poll(Time::frameCount(), dropped);
    if (_paused) std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

void GameSession::SaveOnFocusLoss()
{
    // A failure is logged by the store and shown on screen; the changes stay pending for the
    // next save point.
    if (!PlayerPrefs::Save()) Log::Error("the progress could not be saved as the window lost the focus");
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
    _engine->scenes().SetWaitsForPreparation(_cl.FixedClock());
    StartPublisherSdk();
}

// Beside the game for the whole process; its start-up runs through the frames.
void GameSession::StartPublisherSdk()
{
    TarvixSdkState::Reset();
    PartnerSdks::Get().remoteConfig.SetServerFile(Paths::Join(Paths::PersistentDataPath(), "remote_config.json"));
    if (_cl.consent == "accept") GDPR_screen_handler::SetAutomaticAnswer(ConsentValue::accepted);
    else if (_cl.consent == "decline") GDPR_screen_handler::SetAutomaticAnswer(ConsentValue::declined);
    if (_window) _window->AttachDebugConsole(DebugConsole::Instance());
    BuildTarvixLauncher(_engine->scenes(), _content);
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
int GameSession::LastFrame(bool endsWithScript) const
{
    // Without --frames a run nobody watches lasts until its script and screenshots are done;
    // a window stays open for its player. The bot decides by itself when it is done.
    int lastFrame = _cl.frames;
    if (lastFrame == 0 && endsWithScript && !_bot) {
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
        if (const int signal = StopSignals::Received()) {
            Log::Info("signal {} received: quitting", signal);
            break;
        }
        if (_paused) {
            WaitWhilePaused();
            previous = std::chrono::steady_clock::now();  // the pause is no game time
            continue;
        }
        float dt = 1.0f / 60.0f;
        if (!fixedClock) {
            const auto now = std::chrono::steady_clock::now();
            dt = std::min(std::chrono::duration<float>(now - previous).count(), 0.1f);
            if (Time::frameCount() == 0) dt = 1.0f / 60.0f;
            previous = now;
        }
        const auto frameStart = std::chrono::steady_clock::now();
        _engine->RunFrame(dt);
        if (_frameTimes.IsOpen()) {
            const Scene* active = _engine->scenes().activeScene();
            _frameTimes.Record(Time::frameCount(),
                               std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart).count(),
                               active ? active->buildIndex() : -1, _engine->scenes().isPreparing());
        }
        if (!firstPresented && _window) {
            firstPresented = true;
            ReportFirstFrame();
        }
        pacer.Wait(_engine->frameMayRest());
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
    if (_window) Log::Debug("{} of {} frames not drawn: the window already showed them", _engine->framesLeftOut(), Time::frameCount());
    if (_window && RemembersWindowPlacement() && !WindowSettingsPath().empty()) WindowSettings::Save(WindowSettingsPath(), _window->Placement());
    // The scenes first: a garage closed without a vehicle writes its inventory as it goes.
    _engine->scenes().UnloadAll();
    // Whatever the game wrote since the last save point (a win's money and unlock progress on
    // the win screen, a purchase in the garage) and whatever a failed save left pending.
    if (!PlayerPrefs::Save()) {
        Say("progress could not be saved as the game quit; the last saved progress is kept (see log.txt)");
        if (exitCode == ExitOk) exitCode = ExitFailure;
    }
    return exitCode;
}

}  // namespace bc
