// Next on a win that completes the unlock bar, to the lootbox scene's first frame, through
// the game's own loader: the background load (its preparer on a worker) and the fade run
// while the game scene keeps making frames, then the lootbox scene activates. Targets: no
// game-scene frame over 20 ms while it loads; the activation (building the lootbox scene from
// its plan) within 5 ms. Also reported: the whole switch frame, which adds the game scene's
// last frame and its teardown. Headless: the renderer's share is not in these numbers, and the
// headless frames are so short that the count of loading frames mostly measures how soon the
// worker got a core (the scene waits for it, and at least for the 0.25 s fade).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "lootbox/LootboxSceneLoader.h"
#include "scenes/GameContent.h"
#include "scenes/lootbox/LootboxSceneBuilder.h"
#include "scenes/lootbox/LootboxScenePlan.h"
#include "support/HeadlessGame.h"

namespace bc {
namespace {

double MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double TimedFrameMs(test::HeadlessGame& game)
{
    const auto start = std::chrono::steady_clock::now();
    game.RunFrames(1);
    return MsSince(start);
}

double Median(std::vector<double> values)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_NextToLootboxFirstFrame(benchmark::State& state)
{
    Log::SetLevel(LogLevel::Warn);
    double worstLoadingFrame = 0;
    std::vector<double> builds, switchFrames, firstFrames, loadingFrames;
    std::optional<test::HeadlessGame> made;  // one game at a time: the last goes first
    for (auto _ : state) {
        state.PauseTiming();
        made.reset();
        made.emplace([] {
            test::HeadlessGame::ReturningPlayer()();
            PlayerPrefs::SetInt("SkinNumber", 1);
        });
        test::HeadlessGame& game = *made;
        // The game's own preparer and builder, with a stopwatch round the build.
        const LootboxesContent& boxes = game.content.lootboxes;
        SceneManager::Instance().RegisterPrepared<LootboxScenePlan>(
            LootboxSceneIndex, "Lootbox", [&boxes] { return LootboxScenePlan::Prepare(boxes); },
            [&boxes, &builds](Scene& scene, const LootboxScenePlan& plan) {
                const auto start = std::chrono::steady_clock::now();
                BuildLootboxScene(scene, boxes, plan);
                builds.push_back(MsSince(start));
            });
        game.RunFrames(5);
        Scene& gameScene = *SceneManager::Instance().activeScene();
        LootboxSceneLoader* loader = gameScene.FindObjectsOfType<LootboxSceneLoader>(true).front();
        state.ResumeTiming();

        loader->StartLoading();  // as the win screen does when the unlock is reported
        loader->LoadScene();     // and next is pressed at once
        double frames = 0;
        for (;;) {
            const double ms = TimedFrameMs(game);
            if (SceneManager::Instance().activeScene()->buildIndex() == LootboxSceneIndex) {
                switchFrames.push_back(ms);
                break;
            }
            worstLoadingFrame = std::max(worstLoadingFrame, ms);
            ++frames;
        }
        firstFrames.push_back(TimedFrameMs(game));  // the grant and the fade's start
        loadingFrames.push_back(frames);
    }
    state.counters["worst_loading_frame_ms"] = worstLoadingFrame;
    state.counters["activation_ms"] = Median(builds);
    state.counters["worst_activation_ms"] = *std::max_element(builds.begin(), builds.end());
    state.counters["switch_frame_ms"] = Median(switchFrames);
    state.counters["first_frame_ms"] = Median(firstFrames);
    state.counters["loading_frames"] = Median(loadingFrames);
}
BENCHMARK(BM_NextToLootboxFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

// The lootbox scene's plan alone, as the worker makes it.
void BM_PrepareLootboxScene(benchmark::State& state)
{
    Log::SetLevel(LogLevel::Warn);
    test::HeadlessGame game;
    for (auto _ : state) {
        auto op = SceneManager::Instance().LoadSceneAsync(LootboxSceneIndex);
        op->SetAllowSceneActivation(false);
        while (SceneManager::Instance().isPreparing()) {}
        benchmark::DoNotOptimize(op.get());
        state.PauseTiming();
        game.Reload();  // drops the prepared load
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PrepareLootboxScene)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bc
