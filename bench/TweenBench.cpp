// One frame of a scene's tweens: many objects rocking with relative moves and rotations.
#include <benchmark/benchmark.h>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenRunner.h"

namespace {

// Scene and tweens are built before the timed loop, so an iteration measures just the clock step
// and the runner's pass.
void BM_TweenRunnerFrame(benchmark::State& state)
{
    bc::Time::Reset();
    bc::Scene scene("Bench", 0);
    bc::TweenRunner& runner = scene.System<bc::TweenRunner>();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        bc::Transform& t = scene.CreateGameObject("Tweened").transform();
        // Looping keeps the load constant: a single 0.5 s move would end after 30 frames of 1/60
        // s, leaving later iterations less to do.
        runner.MoveBy(t, {0, 1, 0}, 0.5f).SetLoops(-1, bc::LoopType::Yoyo);
        runner.LocalRotateBy(t, {0, 0, 30}, 0.7f).SetLoops(-1, bc::LoopType::Yoyo);
    }
    for (auto _ : state) {
        bc::Time::BeginFrame(1.0f / 60.0f);
        runner.Run();
    }
    // Two tweens per object: 100 objects count as 200 items per iteration.
    state.SetItemsProcessed(state.iterations() * 2 * count);
}
BENCHMARK(BM_TweenRunnerFrame)->Arg(100)->Arg(1000);

}  // namespace
