#include "engine/render/StaticLayerPlan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <string>

#include "support/CaseName.h"

namespace bc {
namespace {

constexpr int Opaque = 10;  // items 0..9; item 10 is translucent
const Vector2Int Size(1280, 720);

// Ten opaque boxes in a row in front of the camera and a translucent sphere before them.
FrameDrawData Scene()
{
    FrameDrawData frame;
    frame.view = glm::lookAtLH(Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(0, 1, 0));
    frame.projection = glm::perspectiveLH_NO(60.0f * Math::Deg2Rad, 16.0f / 9.0f, 0.3f, 100.0f);
    for (int i = 0; i < Opaque; ++i)
        frame.items.push_back({MeshKind::Box, Math::TRS({float(i), 0, 10}, Math::Identity(), Vector3(1)), {0.2f, 0.6f, 0.3f, 1}});
    frame.items.push_back({MeshKind::Sphere, Math::TRS({0, 0, 5}, Math::Identity(), Vector3(1)), {1, 1, 1, 0.5f}});
    return frame;
}

void Move(FrameDrawData& f, int item, float x) { f.items[std::size_t(item)].model[3].x += x; }

// One letter per frame: D draw everything, R rebuild the layer, U use it.
char Letter(StaticLayerAction a) { return a == StaticLayerAction::DrawAll ? 'D' : a == StaticLayerAction::Rebuild ? 'R' : 'U'; }

std::string Repeat(char c, int n) { return std::string(std::size_t(n), c); }

struct PlanCase {
    const char* name;
    // Turns frame `n`, built from Scene() at Size, into what the case shows; may also tell the
    // plan to forget.
    std::function<void(int n, FrameDrawData&, Vector2Int&, StaticLayerPlan&)> change;
    std::string actions;      // what Plan answers, frame by frame
    std::string cachedAtEnd;  // Cached(i) after the last frame, one digit per item
};

void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.name; }

class StaticLayerPlanTest : public testing::TestWithParam<PlanCase> {};

// A layer used when an item in it has moved shows that item where it was: the picture is wrong
// until something else changes. A layer never used, or rebuilt all the time, costs a menu its
// whole frame again.
TEST_P(StaticLayerPlanTest, UsesTheLayerOnlyWhileItShowsWhatTheFrameShows)
{
    const PlanCase& c = GetParam();
    StaticLayerPlan plan;
    std::string actions, cached;
    std::size_t items = 0;
    for (int n = 0; n < int(c.actions.size()); ++n) {
        FrameDrawData frame = Scene();
        Vector2Int size = Size;
        c.change(n, frame, size, plan);
        actions += Letter(plan.Plan(frame, size));
        items = frame.items.size();
    }
    for (std::size_t i = 0; i < items; ++i) cached += plan.Cached(i) ? '1' : '0';
    EXPECT_EQ(actions, c.actions);
    EXPECT_EQ(cached, c.cachedAtEnd);
    EXPECT_EQ(plan.cachedCount(), std::size_t(std::count(cached.begin(), cached.end(), '1')));
}

// A still scene: the first frame of a setting starts over, the second takes the references,
// two more unchanged frames make the items ready.
const std::string Settled = "DDDRUU";
// A change at frame 6 that starts over: ready again at frame 9, but a layer used twice only
// doubled the spacing of rebuilds, and the last one (frame 3) is not yet 30 frames old.
const std::string AfterChange = Settled + Repeat('D', 27) + "RUU";
// The same when the back end lost the layer: that says nothing about the scene, and the
// spacing stays 15.
const std::string AfterLoss = Settled + Repeat('D', 12) + "RUU";
// A cached item moves at frame 6: the layer is dropped, and rebuilt without it at frame 33.
const std::string AfterSpoil = Settled + Repeat('D', 27) + 'R' + Repeat('U', 6);

// Rebuilt at these frames, drawn whole at all others.
std::string RebuiltAt(int frames, std::initializer_list<int> rebuilds)
{
    std::string actions = Repeat('D', frames);
    for (int n : rebuilds) actions[std::size_t(n)] = 'R';
    return actions;
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, StaticLayerPlanTest,
    testing::Values(
        PlanCase{"a still scene", [](int, FrameDrawData&, Vector2Int&, StaticLayerPlan&) {}, Settled + "UU", "11111111110"},
        PlanCase{"one item keeps moving", [](int n, FrameDrawData& f, Vector2Int&, StaticLayerPlan&) { Move(f, 0, 0.01f * float(n)); },
                 Settled + "UU", "01111111110"},
        // Still again from frame 6, but it spoiled the layer once: it waits 30 frames before it
        // may join the layer again.
        PlanCase{"a cached item moves once",
                 [](int n, FrameDrawData& f, Vector2Int&, StaticLayerPlan&) {
                     if (n >= 6) Move(f, 4, 0.5f);
                 },
                 AfterSpoil, "11110111110"},
        // Four items that stop and start again every six frames would spoil every layer that
        // held them; after the first time the layer is built around them.
        PlanCase{"items stop and start",
                 [](int n, FrameDrawData& f, Vector2Int&, StaticLayerPlan&) {
                     for (int i = 0; i < 4; ++i) Move(f, i, 0.1f * float(n / 6));
                 },
                 AfterSpoil + Repeat('U', 20), "00001111110"},
        PlanCase{"an item is added",
                 [](int n, FrameDrawData& f, Vector2Int&, StaticLayerPlan&) {
                     if (n >= 6) f.items.push_back(f.items[0]);
                 },
                 AfterChange, "111111111101"},
        PlanCase{"the window is resized",
                 [](int n, FrameDrawData&, Vector2Int& size, StaticLayerPlan&) {
                     if (n >= 6) size = {720, 1280};
                 },
                 AfterChange, "11111111110"},
        PlanCase{"the light dims",
                 [](int n, FrameDrawData& f, Vector2Int&, StaticLayerPlan&) {
                     if (n >= 6) f.lightIntensity = 0.8f;
                 },
                 AfterChange, "11111111110"},
        PlanCase{"the background changes",
                 [](int n, FrameDrawData& f, Vector2Int&, StaticLayerPlan&) {
                     if (n >= 6) f.clearColor.r = 0.1f;
                 },
                 AfterChange, "11111111110"},
        PlanCase{"the layer is lost",
                 [](int n, FrameDrawData&, Vector2Int&, StaticLayerPlan& plan) {
                     if (n == 6) plan.Forget();
                 },
                 AfterLoss, "11111111110"},
        PlanCase{"the camera keeps moving",
                 [](int n, FrameDrawData& f, Vector2Int&, StaticLayerPlan&) { f.view[3].x += 0.1f * float(n); },
                 Repeat('D', 8), "00000000000"},
        PlanCase{"the camera stops",
                 [](int n, FrameDrawData& f, Vector2Int&, StaticLayerPlan&) { f.view[3].x += 0.1f * float(std::min(n, 4)); },
                 Repeat('D', 7) + "RU", "11111111110"},
        // Each step is below the tolerance; three add up to more.
        PlanCase{"the camera creeps",
                 [](int n, FrameDrawData& f, Vector2Int&, StaticLayerPlan&) { f.view[3].x += 3e-5f * float(n); }, "DDDRD",
                 "00000000000"},
        // Starting over every fourth frame, every layer goes unused: the rebuilds space out,
        // 32 and then 60 frames apart.
        PlanCase{"the camera keeps creeping",
                 [](int n, FrameDrawData& f, Vector2Int&, StaticLayerPlan&) { f.view[3].x += 3e-5f * float(n); },
                 RebuiltAt(100, {3, 35, 95}), "00000000000"},
        PlanCase{"a cached item creeps", [](int n, FrameDrawData& f, Vector2Int&, StaticLayerPlan&) { Move(f, 0, 4e-5f * float(n)); },
                 "DDDRUUD", "00000000000"},
        // Four still items of ten are not worth a layer; once the rest stop, they are.
        PlanCase{"most items move, then stop",
                 [](int n, FrameDrawData& f, Vector2Int&, StaticLayerPlan&) {
                     for (int i = 0; i < 6; ++i) Move(f, i, 0.01f * float(std::min(n, 9)));
                 },
                 Repeat('D', 11) + "RU", "11111111110"},
        // Four items come to rest after the layer was built: they join it at the next rebuild
        // the spacing allows (frame 18), as they halve what is drawn live.
        PlanCase{"items come to rest later",
                 [](int n, FrameDrawData& f, Vector2Int&, StaticLayerPlan&) {
                     for (int i = 0; i < 4; ++i) Move(f, i, 0.01f * float(std::min(n, 9)));
                 },
                 "DDDR" + Repeat('U', 14) + "RU", "11111111110"},
        PlanCase{"only translucent items",
                 [](int, FrameDrawData& f, Vector2Int&, StaticLayerPlan&) {
                     for (DrawItem& item : f.items) item.color.a = 0.5f;
                 },
                 Repeat('D', 8), "00000000000"},
        PlanCase{"a cached item turns translucent",
                 [](int n, FrameDrawData& f, Vector2Int&, StaticLayerPlan&) {
                     if (n >= 6) f.items[4].color.a = 0.5f;
                 },
                 AfterSpoil, "11110111110"}),
    [](const testing::TestParamInfo<PlanCase>& p) { return test::CaseName(p.param.name); });

}  // namespace
}  // namespace bc
