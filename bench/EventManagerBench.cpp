// Cost of one global-bus broadcast to ten listeners, the per-frame load of the gauges (speed and
// fuel are broadcast every frame). The receivers are engine Objects, as screens and gauges are,
// so the liveness check before each call is part of the measurement.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "messaging/EventManager.h"
#include "messaging/GameEvents.h"

namespace bc {
namespace {

struct Gauge final : Object {
    void OnSpeedUpdate(const SpeedUpdateEvent& e) { value = e.Value; }
    float value = 0.0f;
};

void EventManagerBroadcastTenListeners(benchmark::State& state)
{
    std::vector<std::unique_ptr<Gauge>> gauges;
    for (int i = 0; i < 10; ++i) {
        gauges.push_back(std::make_unique<Gauge>());
        EventManager::AddListener<SpeedUpdateEvent>(gauges.back().get(), &Gauge::OnSpeedUpdate);
    }
    SpeedUpdateEvent evt;
    for (auto _ : state) {
        evt.Value += 1.0f;
        EventManager::Broadcast(evt);
        benchmark::DoNotOptimize(gauges.back()->value);
    }
    for (auto& gauge : gauges) EventManager::RemoveListener<SpeedUpdateEvent>(gauge.get(), &Gauge::OnSpeedUpdate);
    state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(EventManagerBroadcastTenListeners);

}  // namespace
}  // namespace bc
