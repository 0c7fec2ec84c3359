// The publisher SDK's costs: the first presented frame of the game with and without the SDK
// (its start-up must run through the frames, not before the first one), and one level report
// queued and dispatched once the start-up has finished (file writes excluded: no data folder).
//
// BM_FirstFrameRatio times both variants alternately in one run, so machine noise falls on
// both alike; its "ratio" counter is with / without (target: at most 1.05).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/files/Paths.h"
#include "engine/input/ScriptedInput.h"
#include "engine/loop/Engine.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/IRenderer.h"
#include "partners/PartnerCallLog.h"
#include "scenes/GameContent.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/content/ContentLoader.h"
#include "scenes/sdk/TarvixLauncherBuilder.h"
#include "sdk/TarvixIntegration.h"
#include "sdk/TarvixSdkState.h"
#include "support/TempDir.h"

namespace bc {
namespace {

GameContent& Content()
{
    static GameContent* content = [] {
        auto* c = new GameContent();
        std::string error;
        if (!LoadContent(BOLTCART_SOURCE_CONTENT_DIR, *c, error)) Log::Error("{}", error);
        return c;
    }();
    return *content;
}

// Seconds from making the engine to the end of the first frame it presents.
double FirstFrame(bool withSdk)
{
    test::TempDir data;
    MemoryPreferenceStore store;
    PlayerPrefs::Scope prefs(store);
    Paths::SetPersistentDataPath(data.path());
    PartnerCallLog::SetDataDirectory(data.path());
    TarvixSdkState::Reset();
    Time::Reset();
    NullRenderer renderer({1280, 720});
    ScriptedInput input;
    const auto start = std::chrono::steady_clock::now();
    double seconds = 0;
    {
        Engine engine(renderer, input, true);
        RegisterGameScenes(engine.scenes(), Content());
        if (withSdk) BuildTarvixLauncher(engine.scenes(), Content());
        engine.scenes().LoadScene(GameSceneIndex);
        engine.scenes().ApplyPendingLoad();
        engine.RunFrame(1.0f / 60.0f);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        engine.scenes().UnloadAll();
    }
    TarvixSdkState::Reset();
    Paths::SetPersistentDataPath("");
    PartnerCallLog::SetDataDirectory("");
    return seconds;
}

void BM_FirstFrame(benchmark::State& state)
{
    Log::SetLevel(LogLevel::Warn);
    const bool withSdk = state.range(0) != 0;
    for (auto _ : state) state.SetIterationTime(FirstFrame(withSdk));
    state.SetLabel(withSdk ? "with the SDK" : "without the SDK");
}
BENCHMARK(BM_FirstFrame)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_FirstFrameRatio(benchmark::State& state)
{
    Log::SetLevel(LogLevel::Warn);
    std::vector<double> with, without;
    for (auto _ : state) {
        const double a = FirstFrame(false);
        const double b = FirstFrame(true);
        without.push_back(a);
        with.push_back(b);
        state.SetIterationTime(a + b);
    }
    state.counters["without_ms"] = Median(without) * 1e3;
    state.counters["with_ms"] = Median(with) * 1e3;
    state.counters["ratio"] = Median(with) / Median(without);
}
BENCHMARK(BM_FirstFrameRatio)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_LevelReportEnqueueDispatch(benchmark::State& state)
{
    Log::SetLevel(LogLevel::Warn);
    MemoryPreferenceStore store;
    PlayerPrefs::Scope prefs(store);
    TarvixSdkState::Reset();  // no data folder, no settings: the defaults log nothing per event
    TarvixIntegration::SdkInitilizeComplete();
    for (auto _ : state) {
        TarvixIntegration::RaiseLevelFinishedEvent("level_3", LevelFinishedResult::win, "", "", "");
        benchmark::ClobberMemory();
    }
    TarvixSdkState::Reset();
}
BENCHMARK(BM_LevelReportEnqueueDispatch)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace bc
