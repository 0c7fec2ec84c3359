// Cost of the per-frame UI work: collecting the quads of a menu-sized canvas (images, then
// labels), finding the element under a press, and laying out a label whose text changed.
#include <benchmark/benchmark.h>

#include "engine/input/ScriptedInput.h"
#include "engine/loop/Engine.h"
#include "engine/render/FrameCollector.h"
#include "engine/render/IRenderer.h"
#include "engine/render/UiBatch.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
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

// A HUD's worth of labels: 20 buttons, each with a two-word label, one with a rich-text size.
struct LabelScene {
    LabelScene()
    {
        engine.scenes().Register(0, "Bench", [](Scene& scene) {
            GameObject& root = scene.CreateGameObject("Canvas");
            root.AddComponent<Canvas>().referenceResolution = {1280, 720};
            for (int i = 0; i < 20; ++i) {
                GameObject& button = scene.CreateGameObject("Button");
                button.transform().SetParent(&root.transform());
                auto& image = button.AddComponent<Image>();
                image.rectTransform = {{0, 0}, {0, 0}, {0, 0}, {float(i % 4) * 300, float(i / 4) * 120}, {280, 100}};
                image.shape = Image::Shape::RoundedRect;
                GameObject& label = scene.CreateGameObject("Label");
                label.transform().SetParent(&button.transform());
                auto& text = label.AddComponent<Text>(i == 0 ? std::string("Level <size=60>12</size>") : "Coins " + std::to_string(i * 37));
                text.rectTransform = {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
                text.fontSize = 40;
            }
        });
        engine.scenes().LoadScene(0);
        engine.scenes().ApplyPendingLoad();
        engine.RunFrame(1.0f / 60.0f);
    }
    ~LabelScene() { engine.scenes().UnloadAll(); }
    NullRenderer renderer{{1280, 720}};
    ScriptedInput input;
    Engine engine{renderer, input, false};
};

void BM_CollectUiLabels(benchmark::State& state)
{
    LabelScene ui;
    FrameDrawData frame;
    CollectFrame(ui.engine.scenes(), frame);  // the first collection bakes the font and lays out
    for (auto _ : state) {
        CollectFrame(ui.engine.scenes(), frame);
        benchmark::DoNotOptimize(frame.uiItems.data());
    }
    state.counters["quads"] = static_cast<double>(frame.uiItems.size());
}
BENCHMARK(BM_CollectUiLabels)->Unit(benchmark::kMicrosecond);

// One label laid out from scratch, as when a counter changes every frame.
void BM_TextLayout(benchmark::State& state)
{
    const FontMetrics& font = FontAtlas::Default().metrics();
    std::vector<GlyphQuad> quads;
    for (auto _ : state) {
        TextLayout::Build({"Coins <size=60>1234</size>\nBest 98%", {{0, 0}, {400, 200}}, 1.5f, 40, TextAlignment::Center, true}, font, quads);
        benchmark::DoNotOptimize(quads.data());
    }
}
BENCHMARK(BM_TextLayout)->Unit(benchmark::kMicrosecond);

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

// The renderer's side of a frame's UI: the quads of the busy screen and its labels cut into runs
// of one shape, as the GL back end does every frame before it uploads them.
void BM_UiBatchBuild(benchmark::State& state)
{
    LabelScene ui;
    FrameDrawData frame;
    CollectFrame(ui.engine.scenes(), frame);
    UiBatch batch;
    for (auto _ : state) {
        batch.Build(frame.uiItems);
        benchmark::DoNotOptimize(batch.vertices().data());
    }
    state.counters["quads"] = static_cast<double>(frame.uiItems.size());
    state.counters["runs"] = static_cast<double>(batch.runs().size());
}
BENCHMARK(BM_UiBatchBuild)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bc
