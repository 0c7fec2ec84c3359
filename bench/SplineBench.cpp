// Cost of the track queries on the game's own track (134 units, 15 points, ~2700 samples):
// Project runs every physics step for the vehicle (and for whatever else follows the track),
// Evaluate for every placed pickup and follower, the sample rebuild and the ground mesh once per
// level load (the rebuild again whenever the track object moves).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/splines/SplineTrack.h"
#include "engine/splines/TrackMeshBuilder.h"

namespace bc {
namespace {

std::vector<Vector3> GameTrack()
{
    const Vector2 zy[] = {{-14, 0.5f}, {8, 0.5f}, {14, 0.6f}, {24, 3.0f}, {30, 3.6f}, {36, 3.6f}, {39, 4.3f}, {42, 3.6f},
                          {50, 3.6f},  {55, 4.6f}, {57, 4.9f}, {59, 3.2f}, {62, 2.6f}, {80, 2.6f}, {120, 2.6f}};
    std::vector<Vector3> out;
    for (const Vector2& p : zy) out.emplace_back(0, p.y, p.x);
    return out;
}

struct TrackScene {
    TrackScene()
    {
        Log::SetLevel(LogLevel::Warn);
        track = &scene.CreateGameObject("Track").AddComponent<SplineTrack>();
        track->SetPoints(GameTrack());
    }
    Scene scene{"SplineBench", 0};
    SplineTrack* track = nullptr;
};

void BM_TrackProject(benchmark::State& state)
{
    TrackScene s;
    float z = -14;
    for (auto _ : state) {
        z = z > 120 ? -14 : z + 0.37f;
        benchmark::DoNotOptimize(s.track->Project({0, 2.0f, z}));
    }
    state.counters["samples"] = static_cast<double>(s.track->sampleCount());
}
BENCHMARK(BM_TrackProject);

void BM_TrackEvaluate(benchmark::State& state)
{
    TrackScene s;
    double p = 0;
    for (auto _ : state) {
        p = p > 1 ? 0 : p + 0.0013;
        benchmark::DoNotOptimize(s.track->Evaluate(p));
    }
}
BENCHMARK(BM_TrackEvaluate);

void BM_TrackRebuildSamples(benchmark::State& state)
{
    TrackScene s;
    const auto points = GameTrack();
    for (auto _ : state) {
        s.track->SetPoints(points);
        s.track->RebuildSamples();
    }
}
BENCHMARK(BM_TrackRebuildSamples)->Unit(benchmark::kMicrosecond);

void BM_TrackGroundMesh(benchmark::State& state)
{
    TrackScene s;
    for (auto _ : state) benchmark::DoNotOptimize(TrackMeshBuilder::Build(*s.track, 3, 1));
}
BENCHMARK(BM_TrackGroundMesh)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bc
