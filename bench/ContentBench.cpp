// Cost of reading the shipped content folder (once per launch, before the first frame), of
// building one part object from its template (every part taken from the menu, every part of a
// restored layout; the template is the cabin: seven pieces, one collider) and of building the
// longest level with its ground, pickups and look (once per game scene).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/loop/Engine.h"
#include "engine/render/IRenderer.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "scenes/GameContent.h"
#include "scenes/content/ContentLoader.h"

namespace bc {
namespace {

void BM_LoadShippedContent(benchmark::State& state)
{
    GameContent content;
    std::string error;
    for (auto _ : state) {
        if (!LoadContent(BOLTCART_SOURCE_CONTENT_DIR, content, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(content.parts.size());
    }
}
BENCHMARK(BM_LoadShippedContent)->Unit(benchmark::kMillisecond);

// The shipped content and an engine with one empty scene to build into.
struct BenchWorld {
    GameContent content;
    NullRenderer renderer{{1280, 720}};
    ScriptedInput input;
    Engine engine{renderer, input, false};

    // False (with the benchmark marked skipped) when the content cannot be read.
    bool Open(benchmark::State& state)
    {
        Log::SetLevel(LogLevel::Warn);
        Time::Reset();
        Input::Reset();
        std::string error;
        if (!LoadContent(BOLTCART_SOURCE_CONTENT_DIR, content, error)) {
            state.SkipWithError(error.c_str());
            return false;
        }
        engine.scenes().Register(0, "ContentBench", [](Scene&) {});
        engine.scenes().LoadScene(0);
        engine.scenes().ApplyPendingLoad();
        return true;
    }
    Scene& scene() { return *engine.scenes().activeScene(); }
    ~BenchWorld() { engine.scenes().UnloadAll(); }
};

void BM_SpawnPartFromTemplate(benchmark::State& state)
{
    BenchWorld world;
    if (!world.Open(state)) return;
    Engine& engine = world.engine;
    const GameContent& content = world.content;
    Transform& grid = world.scene().CreateGameObject("Grid").transform();
    const PartTemplate& cabin = content.FindGridPart("cabin")->Prefab();
    for (auto _ : state) {
        GridPart& part = cabin.Spawn(grid);
        benchmark::DoNotOptimize(&part);
        state.PauseTiming();
        GameObject::Destroy(&part.gameObject());
        engine.RunFrame(1.0f / 60.0f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SpawnPartFromTemplate)->Unit(benchmark::kMicrosecond);

void BM_BuildLongestLevel(benchmark::State& state)
{
    BenchWorld world;
    if (!world.Open(state)) return;
    Engine& engine = world.engine;
    const GameContent& content = world.content;
    const LevelTemplate* longest = &content.levels.front();
    for (const LevelTemplate& level : content.levels)
        if (level.points.back().x > longest->points.back().x) longest = &level;
    Scene& scene = world.scene();
    for (auto _ : state) {
        GameObject& level = Instantiate(*longest, scene);
        benchmark::DoNotOptimize(&level);
        state.PauseTiming();
        GameObject::Destroy(&level);
        engine.RunFrame(1.0f / 60.0f);
        state.ResumeTiming();
    }
    state.SetLabel(longest->id);
}
BENCHMARK(BM_BuildLongestLevel)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bc
