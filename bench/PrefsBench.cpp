// Cost of one explicit save with 20 pending keys into a real prefs.sqlite3: the scene changes and
// the garage's start button pay it (one transaction, synced to disk, in a frame).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/prefs/SqlitePreferenceStore.h"
#include "support/TempDir.h"

namespace bc {
namespace {

void PrefsSaveTwentyPendingKeys(benchmark::State& state)
{
    test::TempDir dir;
    SqlitePreferenceStore store(dir.path());
    const std::string layout(600, 'x');  // about the size of a saved vehicle layout
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (int i = 0; i < 20; ++i) {
            const std::string key = "Key" + std::to_string(i);
            if (i % 3 == 0) store.SetInt(key, round + i);
            else if (i % 3 == 1) store.SetFloat(key, static_cast<float>(round) * 0.5f);
            else store.SetString(key, layout + std::to_string(round));
        }
        state.ResumeTiming();
        if (!store.Save()) state.SkipWithError("Save failed");
    }
}
BENCHMARK(PrefsSaveTwentyPendingKeys)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bc
