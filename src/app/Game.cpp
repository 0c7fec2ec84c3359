#include "app/Game.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/CommandLine.h"
#include "app/autoplay/AutoplayBot.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/di/DiError.h"
#include "engine/files/Paths.h"
#include "engine/input/CompositeInput.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/loop/Engine.h"
#include "engine/platform/GameWindow.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/content/ContentLoader.h"

#ifndef BOLTCART_SOURCE_CONTENT_DIR
#define BOLTCART_SOURCE_CONTENT_DIR "content"
#endif

namespace bc {
namespace {

void Say(const std::string& line) { std::fprintf(stderr, "boltcart: %s\n", line.c_str()); }

std::string ContentDir(const CommandLine& cl)
{
    if (!cl.contentDir.empty()) return cl.contentDir;
    // Next to the executable when installed, else the source tree's folder.
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && std::filesystem::is_directory(exe.parent_path() / "content")) return (exe.parent_path() / "content").string();
    return BOLTCART_SOURCE_CONTENT_DIR;
}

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

int RunGame(const std::vector<std::string>& args)
{
    CommandLine cl;
    std::string error;
    if (!CommandLine::Parse(args, cl, error)) {
        Say(error + " (see --help)");
        return ExitBadArguments;
    }
    if (cl.help) {
        std::fputs(CommandLine::Usage(), stdout);
        return ExitOk;
    }
    LogLevel level = LogLevel::Info;
    Log::ParseLevel(cl.logLevel, level);
    Log::SetLevel(level);

    // Progress first: without a place to keep it the game must not start.
    std::string dataDir = cl.dataDir.empty() ? Paths::DefaultDataDir() : cl.dataDir;
    if (dataDir.empty()) {
        Say("no folder for progress could be found: pass --data-dir DIR");
        return ExitBadData;
    }
    if (!Paths::EnsureDirectory(dataDir, error)) {
        Say(error);
        return ExitBadData;
    }
    Log::SetFile(Paths::Join(dataDir, "log.txt"));
    SqlitePreferenceStore store(dataDir);
    if (store.Status() == SqlitePreferenceStore::OpenStatus::MemoryOnly) {
        Say(store.Path().string() + ": cannot be opened for writing, so progress would be lost; see " +
            Paths::Join(dataDir, "log.txt"));
        return ExitBadData;
    }
    PlayerPrefs::Scope prefsScope(store);

    GameContent content;
    content.directory = ContentDir(cl);
    if (!std::filesystem::is_directory(content.directory)) {
        Say(content.directory + ": content folder not found (pass --content DIR)");
        return ExitBadData;
    }
    if (!LoadContent(content.directory, content, error)) {
        Say(error);
        return ExitBadData;
    }

    Random::InitState(cl.seed ? *cl.seed : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    Time::Reset();

    ScriptedInput script;
    if (!cl.inputScript.empty() && !script.LoadFile(cl.inputScript, error)) {
        Say(error);
        return ExitBadArguments;
    }

    std::unique_ptr<GameWindow> window;
    std::unique_ptr<NullRenderer> nullRenderer;
    if (cl.headless) {
        nullRenderer = std::make_unique<NullRenderer>(Vector2Int(cl.width, cl.height));
    } else {
        window = GameWindow::Open({cl.width, cl.height, cl.offscreen}, error);
        if (!window) {
            Say(error);
            return ExitFailure;
        }
        Log::Info("window open on the '{}' video driver", window->VideoDriver());
    }
    IRenderer& renderer = window ? window->Renderer() : *nullRenderer;
    // The bot is made before the engine it feeds, so it outlives every scene it watches.
    std::unique_ptr<AutoplayBot> bot;
    if (cl.autoplay) {
        AutoplayBot::Settings settings;
        settings.runs = cl.runs;
        // stdout carries only these lines; flushed each, so a reader sees a run as it ends.
        bot = std::make_unique<AutoplayBot>(settings, [](const std::string& line) {
            std::fputs(line.c_str(), stdout);
            std::fputc('\n', stdout);
            std::fflush(stdout);
        });
        Input::Reset();  // no press left over from an earlier game in this process
    }
    IInputBackend* pointerSource = bot ? static_cast<IInputBackend*>(bot.get()) : &script;
    std::unique_ptr<CompositeInput> composite;
    IInputBackend* input = pointerSource;
    if (window) {
        composite = std::make_unique<CompositeInput>(window->Input(), *pointerSource);
        input = composite.get();
    }

    Engine engine(renderer, *input, !cl.headless);
    if (bot) bot->Attach(engine.scenes());
    for (const auto& shot : cl.screenshots) engine.AddScreenshot(shot.frame, shot.path);
    RegisterGameScenes(engine.scenes(), content);

    int exitCode = ExitOk;
    try {
        engine.scenes().LoadScene(GameSceneIndex);
        engine.scenes().ApplyPendingLoad();

        // Headless and offscreen frames advance by a fixed 1/60 s; a window runs on the clock.
        const bool fixedClock = cl.headless || cl.offscreen;
        // Without --frames a fixed-clock run lasts until its script and screenshots are done.
        // The bot decides by itself when it is done.
        int lastFrame = cl.frames;
        if (lastFrame == 0 && fixedClock && !bot) {
            lastFrame = std::max(script.LastScriptedFrame(), 1);
            for (const auto& shot : cl.screenshots) lastFrame = std::max(lastFrame, shot.frame);
        }
        auto previous = std::chrono::steady_clock::now();
        bool firstPresented = false;
        while (!engine.quitRequested() && (lastFrame == 0 || Time::frameCount() < lastFrame)) {
            float dt = 1.0f / 60.0f;
            if (!fixedClock) {
                const auto now = std::chrono::steady_clock::now();
                dt = std::min(std::chrono::duration<float>(now - previous).count(), 0.1f);
                if (Time::frameCount() == 0) dt = 1.0f / 60.0f;
                previous = now;
            }
            engine.RunFrame(dt);
            if (!firstPresented && window) {
                firstPresented = true;
                ReportFirstFrame();
            }
        }
    } catch (const DiError& e) {
        Say(std::string("the game scene cannot be composed: ") + e.what());
        exitCode = ExitBadData;
    } catch (const std::exception& e) {
        Say(std::string("stopped: ") + e.what());
        exitCode = ExitFailure;
    }
    if (bot && exitCode == ExitOk) {
        if (!bot->StopReason().empty()) Say(bot->StopReason());
        if (!bot->Succeeded()) {
            if (bot->StopReason().empty())
                Say("autoplay played " + std::to_string(bot->RunsPlayed()) + " of " + std::to_string(bot->RunsAsked()) +
                    " runs before the game stopped");
            exitCode = ExitFailure;
        }
    }
    if (engine.screenshotsPending()) {
        Say("some --screenshot frames were never reached; run more --frames");
        exitCode = exitCode ? exitCode : ExitFailure;
    }
    if (engine.screenshotFailures() > 0 && exitCode == ExitOk) exitCode = ExitFailure;
    engine.scenes().UnloadAll();
    return exitCode;
}

}  // namespace bc
