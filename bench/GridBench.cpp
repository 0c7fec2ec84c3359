// Cost of the grid queries the garage and the assembly make, on a full garage: a 20 x 20 grid
// holding 150 parts of mixed shapes (1 x 1, 2 x 1, 3 x 1 and an L of three cells, in all four
// orientations), each connecting through every cell beside it. FindCell runs on every move of a
// dragged part, CheckPartValidity on every drop and turn, and the walk once per assembly and
// again after every part lost in a run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/loop/Engine.h"
#include "engine/render/IRenderer.h"
#include "grid/GridInfoHandler.h"
#include "support/FakeGridConstructor.h"
#include "support/GridTestParts.h"
#include "parts/PartInfo.h"

namespace bc {
namespace {

constexpr Vector2Int kRect{20, 20};
constexpr std::size_t kParts = 150;

Vector2Int QuarterTurn(Vector2Int v) { return {v.y, -v.x}; }

class FullGarage {
public:
    FullGarage()
    {
        Log::SetLevel(LogLevel::Warn);
        Time::Reset();
        Input::Reset();
        _engine.scenes().Register(0, "GridBench", [](Scene&) {});
        _engine.scenes().LoadScene(0);
        _engine.scenes().ApplyPendingLoad();
        Fill();
    }
    ~FullGarage() { _engine.scenes().UnloadAll(); }

    const GridInfoHandler& handler() const { return _handler; }
    const std::vector<GridPart*>& parts() const { return _parts; }

private:
    static PartInfo::Definition Block()
    {
        PartInfo::Definition d;
        d.id = "block";
        return d;
    }

    // Scans the cells in order and puts the next shape of the cycle wherever it fits.
    void Fill()
    {
        const std::vector<std::vector<Vector2Int>> shapes{{}, {{1, 0}}, {{1, 0}, {2, 0}}, {{1, 0}, {0, 1}}};
        Scene& scene = *_engine.scenes().activeScene();
        std::size_t turn = 0;
        for (int y = 0; y < kRect.y && _parts.size() < kParts; ++y) {
            for (int x = 0; x < kRect.x && _parts.size() < kParts; ++x) {
                for (std::size_t attempt = 0; attempt < shapes.size(); ++attempt, ++turn) {
                    std::vector<Vector2Int> dims = shapes[turn % shapes.size()];
                    for (std::size_t r = 0; r < (turn / shapes.size()) % 4; ++r)
                        for (Vector2Int& d : dims) d = QuarterTurn(d);
                    if (!FitsEmpty({x, y}, dims)) continue;
                    GridPart& part = test::MakeGridPart(scene, _info, std::to_string(_parts.size()), {x, y}, dims,
                                                        Connectors(dims));
                    _constructor.Info().RecordPart(part.PivotPos(), part.AdditionalDimensions(), part);
                    _parts.push_back(&part);
                    ++turn;
                    break;
                }
            }
        }
    }

    bool FitsEmpty(Vector2Int pivot, const std::vector<Vector2Int>& dims)
    {
        return _constructor.Info().CheckPartValidity(pivot, dims, "a part not made yet");
    }

    // Every cell beside the part's own cells.
    static std::vector<Vector2Int> Connectors(const std::vector<Vector2Int>& dims)
    {
        std::vector<Vector2Int> cells{{0, 0}};
        cells.insert(cells.end(), dims.begin(), dims.end());
        std::vector<Vector2Int> out;
        for (Vector2Int c : cells)
            for (Vector2Int step : {Vector2Int{1, 0}, Vector2Int{-1, 0}, Vector2Int{0, 1}, Vector2Int{0, -1}}) {
                const Vector2Int n = c + step;
                if (std::find(cells.begin(), cells.end(), n) == cells.end() &&
                    std::find(out.begin(), out.end(), n) == out.end())
                    out.push_back(n);
            }
        return out;
    }

    NullRenderer _renderer{{1280, 720}};
    ScriptedInput _input;
    Engine _engine{_renderer, _input, false};
    PartInfo _info{Block()};
    test::FakeGridConstructor _constructor{GridInfo::Make(kRect, {1, 1})};
    GridInfoHandler _handler{_constructor};
    std::vector<GridPart*> _parts;
};

void GridFindCell(benchmark::State& state)
{
    FullGarage garage;
    // Points across the grid and a band around it (about a fifth of them outside every cell),
    // as a finger dragging a part produces them.
    std::vector<Vector3> points;
    for (int i = 0; i < 97; ++i)
        points.push_back({-12.0f + static_cast<float>(i * 37 % 97) * 0.25f, -12.0f + static_cast<float>(i * 61 % 97) * 0.25f, 0});
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(garage.handler().FindCell(points[i++ % points.size()]));
    state.counters["parts"] = static_cast<double>(garage.parts().size());
}
BENCHMARK(GridFindCell)->Repetitions(5)->ReportAggregatesOnly(true);

void GridCheckPartValidity(benchmark::State& state)
{
    FullGarage garage;
    const std::vector<GridPart*>& parts = garage.parts();
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(garage.handler().CheckPartValidity(*parts[i++ % parts.size()]));
    state.counters["parts"] = static_cast<double>(parts.size());
}
BENCHMARK(GridCheckPartValidity)->Repetitions(5)->ReportAggregatesOnly(true);

void GridConnectivityWalk(benchmark::State& state)
{
    FullGarage garage;
    std::size_t reached = 0;
    for (auto _ : state) {
        const std::vector<GridPart*> order = test::WalkConnected(garage.handler(), *garage.parts().front());
        reached = order.size();
        benchmark::DoNotOptimize(order.data());
    }
    state.counters["parts"] = static_cast<double>(garage.parts().size());
    state.counters["reached"] = static_cast<double>(reached);
}
BENCHMARK(GridConnectivityWalk)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bc
