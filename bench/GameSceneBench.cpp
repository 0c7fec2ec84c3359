// Cost of composing the game scene headless and of one idle frame of it.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "support/HeadlessGame.h"

namespace bc {
namespace {

void BM_ComposeGameScene(benchmark::State& state)
{
    Log::SetLevel(LogLevel::Warn);
    for (auto _ : state) {
        test::HeadlessGame game;
        benchmark::DoNotOptimize(&game.scene());
    }
}
BENCHMARK(BM_ComposeGameScene)->Unit(benchmark::kMillisecond);

void BM_ReloadGameScene(benchmark::State& state)
{
    Log::SetLevel(LogLevel::Warn);
    test::HeadlessGame game;
    for (auto _ : state) game.Reload();
}
BENCHMARK(BM_ReloadGameScene)->Unit(benchmark::kMillisecond);

void BM_IdleFrame(benchmark::State& state)
{
    Log::SetLevel(LogLevel::Warn);
    test::HeadlessGame game;
    game.RunFrames(10);
    for (auto _ : state) game.RunFrames(1);
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bc

BENCHMARK_MAIN();
