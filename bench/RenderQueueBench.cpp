// The renderer's per-frame choices on a frame the size of a tutorial run's (about 640 items,
// a quarter of them in view): culling, level of detail and the two sorts; telling whether
// a frame looks like the last one, which the frame pacer asks every frame; and which items the
// static layer holds, in a run (the camera moves: it must cost next to nothing) and on a menu
// at rest (the camera still, a few items moving: one comparison per item).
#include <benchmark/benchmark.h>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "engine/render/FrameDrawData.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/StaticLayerPlan.h"

namespace bc {
namespace {

// Scenery strung out along the track across the view, at a few depths, most of it beside the
// screen as in a run; every tenth item translucent.
FrameDrawData TrackFrame()
{
    FrameDrawData frame;
    frame.view = glm::lookAtLH(Vector3(0, 3, -12), Vector3(0, 1, 0), Vector3(0, 1, 0));
    // Across the view: 0.9 m apart over ±290 m, 10–28 m deep.
    frame.projection = glm::perspectiveLH_NO(60.0f * Math::Deg2Rad, 16.0f / 9.0f, 0.3f, 1000.0f);
    const MeshKind kinds[] = {MeshKind::Box, MeshKind::Sphere, MeshKind::Cylinder, MeshKind::Sphere};
    for (int i = 0; i < 640; ++i) {
        const Vector3 at(float(i - 320) * 0.9f, float(i % 3), 10.0f + float(i % 7) * 3);
        const float alpha = i % 10 == 0 ? 0.5f : 1.0f;
        frame.items.push_back({kinds[i % 4], Math::TRS(at, Math::Identity(), Vector3(1.5f)), {0.3f, 0.6f, 0.2f, alpha}});
    }
    return frame;
}

void BM_RenderQueueBuild(benchmark::State& state)
{
    const FrameDrawData frame = TrackFrame();
    RenderQueue queue;
    for (auto _ : state) {
        queue.Build(frame, 720.0f);
        benchmark::DoNotOptimize(queue.opaque().data());
    }
    state.counters["drawn"] = double(queue.opaque().size() + queue.translucent().size());
    state.counters["culled"] = double(queue.culled());
}
BENCHMARK(BM_RenderQueueBuild);

void BM_FrameLooksLike(benchmark::State& state)
{
    const FrameDrawData a = TrackFrame();
    const FrameDrawData b = TrackFrame();
    for (auto _ : state) benchmark::DoNotOptimize(a.LooksLike(b));
}
BENCHMARK(BM_FrameLooksLike);

void BM_StaticLayerPlanCameraMoving(benchmark::State& state)
{
    FrameDrawData frame = TrackFrame();
    StaticLayerPlan plan;
    float along = 0;
    for (auto _ : state) {
        // Back and forth, so the camera stays where a step is a change.
        along = along > 0 ? 0.0f : 0.05f;
        frame.view[3].x = along;
        benchmark::DoNotOptimize(plan.Plan(frame, {1280, 720}));
    }
}
BENCHMARK(BM_StaticLayerPlanCameraMoving);

void BM_StaticLayerPlanMenuAtRest(benchmark::State& state)
{
    FrameDrawData frame = TrackFrame();
    StaticLayerPlan plan;
    std::size_t cached = 0;
    float rise = 0;
    for (auto _ : state) {
        // Five waves rock; everything else stands still.
        rise = rise > 0 ? 0.0f : 0.05f;
        for (std::size_t i = 0; i < 5; ++i) frame.items[i * 100 + 1].model[3].y = float((i * 100 + 1) % 3) + rise;
        benchmark::DoNotOptimize(plan.Plan(frame, {1280, 720}));
        cached = plan.cachedCount();
    }
    state.counters["cached"] = double(cached);
}
BENCHMARK(BM_StaticLayerPlanMenuAtRest);

}  // namespace
}  // namespace bc
