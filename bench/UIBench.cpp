// Cost of the per-frame UI work: collecting the quads of a menu-sized canvas, and finding the
// element under a press.
#include <benchmark/benchmark.h>

#include "engine/input/ScriptedInput.h"
#include "engine/loop/Engine.h"
#include "engine/render/FrameCollector.h"
#include "engine/render/IRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRegistry.h"

namespace bc {
namespace {

// 20 panels of 10 images each, nested one level: about what a busy screen holds.
struct UiScene {
    UiScene()
    {
        engine.scenes().Register(0, "Bench", [](Scene& scene) {
            GameObject& root = scene.CreateGameObject("Canvas");
            root.AddComponent<Canvas>().referenceResolution = {1280, 720};
            for (int p = 0; p < 20; ++p) {
                GameObject& panel = scene.CreateGameObject("Panel");
                panel.transform().SetParent(&root.transform());
                panel.AddComponent<Image>().rectTransform = {{0, 0}, {0, 0}, {0, 0}, {float(p % 5) * 250, float(p / 5) * 170}, {240, 160}};
                for (int i = 0; i < 10; ++i) {
                    GameObject& item = scene.CreateGameObject("Item");
                    item.transform().SetParent(&panel.transform());
                    item.AddComponent<Image>().rectTransform = {{0, 0}, {0, 0}, {0, 0}, {float(i) * 24, 0}, {20, 20}};
                }
            }
        });
        engine.scenes().LoadScene(0);
        engine.scenes().ApplyPendingLoad();
        engine.RunFrame(1.0f / 60.0f);
    }
    ~UiScene() { engine.scenes().UnloadAll(); }
    NullRenderer renderer{{1280, 720}};
    ScriptedInput input;
    Engine engine{renderer, input, false};
};

void BM_CollectUiQuads(benchmark::State& state)
{
    UiScene ui;
    FrameDrawData frame;
    for (auto _ : state) {
        CollectFrame(ui.engine.scenes(), frame);
        benchmark::DoNotOptimize(frame.uiItems.data());
    }
    state.counters["quads"] = static_cast<double>(frame.uiItems.size());
}
BENCHMARK(BM_CollectUiQuads)->Unit(benchmark::kMicrosecond);

void BM_UiHitTest(benchmark::State& state)
{
    UiScene ui;
    for (auto _ : state) benchmark::DoNotOptimize(UIRegistry::HitTest(ui.engine.scenes(), {5, 5}));
}
BENCHMARK(BM_UiHitTest)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bc
