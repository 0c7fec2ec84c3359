// The renderers' list: taking one out leaves a gap that is closed later, so the list must still
// read as exactly the enabled renderers in the order they were enabled (the draw order), and a
// renderer's remembered slot must follow it when the gaps are closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/scene/Scene.h"

namespace bc {
namespace {

std::vector<MeshRenderer*> Live(const RenderRegistry& registry)
{
    std::vector<MeshRenderer*> live;
    for (MeshRenderer* r : registry.renderers())
        if (r) live.push_back(r);
    return live;
}

TEST(RenderRegistryTest, ListsTheEnabledRenderersInEnableOrderThroughGapsAndCompaction)
{
    Scene scene("t", 0);
    std::vector<MeshRenderer*> all;
    for (int i = 0; i < 64; ++i) all.push_back(&scene.CreateGameObject("R").AddComponent<MeshRenderer>());
    std::vector<MeshRenderer*> expected = all;
    const RenderRegistry& registry = scene.System<RenderRegistry>();
    ASSERT_EQ(Live(registry), expected);

    // Front first, as a scene unload goes, then a scramble of switching off and on again that
    // closes the gaps several times over.
    const auto toggle = [&](std::size_t i) {
        MeshRenderer* r = all[i];
        const bool on = std::find(expected.begin(), expected.end(), r) != expected.end();
        r->gameObject().SetActive(!on);
        if (on)
            std::erase(expected, r);
        else
            expected.push_back(r);
    };
    for (std::size_t i = 0; i < 40; ++i) {
        toggle(i);
        ASSERT_EQ(Live(registry), expected) << "after taking out " << i;
    }
    unsigned seed = 7;
    for (int step = 0; step < 500; ++step) {
        seed = seed * 1664525u + 1013904223u;
        toggle((seed >> 8) % all.size());
        ASSERT_EQ(Live(registry), expected) << "step " << step;
    }
    // Gaps never pile up beyond half the list.
    EXPECT_LE(registry.renderers().size(), 2 * expected.size() + 1);
    for (MeshRenderer* r : all) r->gameObject().SetActive(false);
    EXPECT_TRUE(registry.renderers().empty());
}

}  // namespace
}  // namespace bc
