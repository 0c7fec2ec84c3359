/*
 * Checks when two frames count as the same picture, by building one scene twice, altering the
 * second copy and comparing the two with LooksLike. Each case supplies a small function that makes
 * one change and the answer expected after it. Changes of about a millionth in a transform must
 * pass as equal, while a centimetre of movement, a colour, a UI value or a differing number of
 * entries must not.
 */
#include "engine/render/FrameDrawData.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/CaseName.h"

namespace bc {
namespace {

// Returns a fresh frame on each call, so a case can alter its copy without touching the one it is
// compared with. It holds two world items and one UI item because the cases index items[1] and
// uiItems[0].
FrameDrawData Scene()
{
    FrameDrawData frame;
    frame.view = Math::TRS({0, -2, 10}, Math::Identity(), Vector3(1));
    frame.items.push_back({MeshKind::Box, Math::TRS({3, 1, 20}, Math::Identity(), Vector3(2)), {1, 0, 0, 1}});
    frame.items.push_back({MeshKind::Sphere, Math::TRS({-4, 2, 30}, Math::Identity(), Vector3(1)), {0, 1, 0, 1}});
    frame.uiItems.push_back({{100, 50}, {200, 80}, {1, 1, 1, 1}});
    return frame;
}

struct ChangeCase {
    const char* name;
    std::function<void(FrameDrawData&)> change;
    bool looksAlike;
};

// googletest finds this by argument type and prints the name in failures, where it would otherwise
// dump the struct's raw bytes.
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class FrameDrawDataTest : public testing::TestWithParam<ChangeCase> {};

// A picture at rest lets the window slow down; calling a visible change "at rest" would leave
// the player looking at a stale frame for longer, calling jitter a change keeps menus at full
// rate.
TEST_P(FrameDrawDataTest, LooksLikeIgnoresOnlyWhatNoOneCanSee)
{
    const FrameDrawData before = Scene();
    FrameDrawData after = Scene();
    GetParam().change(after);
    EXPECT_EQ(after.LooksLike(before), GetParam().looksAlike);
    // Asked both ways round, since a comparison that walks only one frame's lists could miss
    // entries the other has in addition.
    EXPECT_EQ(before.LooksLike(after), GetParam().looksAlike);
}

// model[3] and view[3] are the translation columns. The jitters are chosen to survive float
// rounding: near 10 neighbouring floats lie about 9.5e-7 apart, so adding 1e-6 to the view's z
// really changes it by one step, and an exact comparison would fail that case. The tolerance must
// lie between these and the 0.01 of the movement cases.
INSTANTIATE_TEST_SUITE_P(
    Changes, FrameDrawDataTest,
    testing::Values(ChangeCase{"nothing", [](FrameDrawData&) {}, true},
                    ChangeCase{"a vehicle at rest jitters", [](FrameDrawData& f) { f.items[0].model[3].y += 2e-6f; }, true},
                    ChangeCase{"the camera drifts a millionth", [](FrameDrawData& f) { f.view[3].z += 1e-6f; }, true},
                    ChangeCase{"an item moves a centimetre", [](FrameDrawData& f) { f.items[1].model[3].x += 0.01f; }, false},
                    ChangeCase{"the camera moves", [](FrameDrawData& f) { f.view[3].x += 0.01f; }, false},
                    ChangeCase{"an item turns colour", [](FrameDrawData& f) { f.items[1].color.a = 0.5f; }, false},
                    ChangeCase{"an item goes", [](FrameDrawData& f) { f.items.pop_back(); }, false},
                    ChangeCase{"a bar fills a little", [](FrameDrawData& f) { f.uiItems[0].fill = 0.99f; }, false},
                    ChangeCase{"a panel slides by half a pixel", [](FrameDrawData& f) { f.uiItems[0].min.x += 0.5f; }, false},
                    ChangeCase{"a label gains a glyph", [](FrameDrawData& f) { f.uiItems.push_back(f.uiItems[0]); }, false}),
    [](const testing::TestParamInfo<ChangeCase>& p) { return test::CaseName(p.param.name); });

}  // namespace
}  // namespace bc
