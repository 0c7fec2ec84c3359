// Cost of composing the game scene headless, of one idle frame of it, and of a garage frame
// with the full parts menu (the frame, collecting what a renderer would draw, and the draw
// order a renderer works out from it).
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/render/FrameCollector.h"
#include "engine/render/RenderQueue.h"
#include "engine/scene/SceneManager.h"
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

void BM_ComposeGameSceneWithGarage(benchmark::State& state)
{
    Log::SetLevel(LogLevel::Warn);
    // A returning player: the garage screen builds its whole menu from the starting inventory.
    for (auto _ : state) {
        test::HeadlessGame game(test::HeadlessGame::ReturningPlayer());
        benchmark::DoNotOptimize(&game.scene());
    }
}
BENCHMARK(BM_ComposeGameSceneWithGarage)->Unit(benchmark::kMillisecond);

void BM_GarageFrame(benchmark::State& state)
{
    Log::SetLevel(LogLevel::Warn);
    test::HeadlessGame game(test::HeadlessGame::ReturningPlayer());
    game.RunFrames(10);
    FrameDrawData frame;
    RenderQueue queue;
    CollectFrame(SceneManager::Instance(), frame);  // the first collection bakes the font
    for (auto _ : state) {
        game.RunFrames(1);
        CollectFrame(SceneManager::Instance(), frame);
        queue.Build(frame, 720.0f);
        benchmark::DoNotOptimize(frame.uiItems.data());
        benchmark::DoNotOptimize(queue.opaque().data());
    }
    state.counters["ui_items"] = static_cast<double>(frame.uiItems.size());
    state.counters["drawn"] = static_cast<double>(queue.opaque().size() + queue.translucent().size());
}
BENCHMARK(BM_GarageFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bc

BENCHMARK_MAIN();
