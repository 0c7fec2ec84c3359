// The renderer's per-frame choices on a frame the size of a tutorial run's (about 640 items,
// a quarter of them in view): culling, level of detail and the two sorts; and telling whether
// a frame looks like the last one, which the frame pacer asks every frame.
#include <benchmark/benchmark.h>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "engine/render/FrameDrawData.h"
#include "engine/render/RenderQueue.h"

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

}  // namespace
}  // namespace bc
