// A whole headless tutorial level, played by the autoplay bot from the first frame to the
// scene change after its win: how many simulated frames a second the game runs, the time of
// one simulated frame (scene loads included, shared out over the level's frames), and the
// process's peak memory afterwards.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <stdexcept>
#include <string>

#include "app/autoplay/AutoplayBot.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/IRenderer.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/content/ContentLoader.h"

namespace bc {
namespace {

double PeakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports kilobytes
}

void BM_AutoplayTutorialLevel(benchmark::State& state)
{
    Log::SetLevel(LogLevel::Warn);
    GameContent content;
    std::string error;
    if (!LoadContent(BOLTCART_SOURCE_CONTENT_DIR, content, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    double frames = 0;
    for (auto _ : state) {
        MemoryPreferenceStore prefs;  // a fresh install: the tutorial level
        PlayerPrefs::Scope scope(prefs);
        Time::Reset();
        Input::Reset();
        Random::InitState(1);
        int lines = 0;
        AutoplayBot bot({}, [&lines](const std::string&) { ++lines; });
        NullRenderer renderer({1280, 720});
        Engine engine(renderer, bot, false);
        bot.Attach(engine.scenes());
        RegisterGameScenes(engine.scenes(), content);
        engine.scenes().LoadScene(GameSceneIndex);
        engine.scenes().ApplyPendingLoad();
        while (!engine.quitRequested()) engine.RunFrame(1.0f / 60.0f);
        frames += Time::frameCount();
        if (!bot.Succeeded() || bot.Reports().empty() || bot.Reports().front().result != AutoplayRunReport::Result::Win) {
            state.SkipWithError(bot.StopReason().empty() ? "the bot did not win the tutorial" : bot.StopReason().c_str());
            break;
        }
        engine.scenes().UnloadAll();
    }
    state.counters["sim_frames_per_s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    // Seconds per frame, printed with an SI prefix (u for microseconds).
    state.counters["s_per_sim_frame"] = benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["frames_per_level"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_AutoplayTutorialLevel)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bc
