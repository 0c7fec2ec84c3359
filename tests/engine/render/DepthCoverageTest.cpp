// What the static layer's depth can be shown to hide. The layer here is a wall ten metres ahead
// that fills the lower half of a small window; above it there is nothing (the far plane).
#include "engine/render/DepthCoverage.h"

#include <gtest/gtest.h>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "support/CaseName.h"

namespace bc {
namespace {

// Four to three, so with a 60 degree vertical field the view at depth z reaches about 0.577 z up
// and down and 0.77 z to each side.
const Vector2Int Size(160, 120);

// The eye sits at the origin looking along +z, so a world z is also the view depth and y = 0 falls
// on the window's middle row. WallCoverage builds its depth with this same camera, and SamePicture
// needs the frames' camera to match it.
FrameDrawData Setting()
{
    FrameDrawData frame;
    frame.view = glm::lookAtLH(Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(0, 1, 0));
    frame.projection = glm::perspectiveLH_NO(60.0f * Math::Deg2Rad, float(Size.x) / float(Size.y), 0.3f, 100.0f);
    return frame;
}

// Projects a point on the view axis and maps its clip depth from -1..1 to the 0..1 of a depth
// buffer. For viewZ = 10 the divided z is about 0.946, which gives about 0.973. The scale is far
// from linear: 9.6 gives about 0.972, so nearly the whole range is spent close to the eye.
float WindowDepthAt(float viewZ)
{
    const Vector4 clip = Setting().projection * Vector4(0, 0, viewZ, 1);
    return clip.z / clip.w * 0.5f + 0.5f;
}

// Builds the coverage from a made-up depth image instead of a rendered one. inLayer flags, by item
// index, which items the depth came from; the Hides tests leave it empty, while the SamePicture
// test needs it to tell the wall from the mover.
DepthCoverage WallCoverage(std::vector<bool> inLayer = {})
{
    std::vector<float> depth(static_cast<std::size_t>(Size.x * Size.y), 1.0f);
    // Row 0 is the bottom of the window, so rows 0 to 59 are the wall and everything above keeps
    // the far value 1.0, which hides nothing in front of it.
    for (int y = 0; y < Size.y / 2; ++y)
        for (int x = 0; x < Size.x; ++x) depth[static_cast<std::size_t>(y * Size.x + x)] = WindowDepthAt(10.0f);
    DepthCoverage coverage;
    coverage.Build(std::move(depth), Size, Setting(), std::move(inLayer));
    return coverage;
}

// Alpha is 1, so an item made here is never hidden merely for being invisible. The mesh is a unit
// box, so size is its full extent: height 1 at y = -2 puts the top at -1.5.
DrawItem Box(Vector3 at, Vector3 size, float yawDegrees = 0)
{
    return {MeshKind::Box, Math::TRS(at, Math::Euler(0, yawDegrees, 0), size), {0.2f, 0.4f, 0.9f, 1}};
}

struct HideCase {
    const char* name;
    DrawItem item;
    bool hidden;
};

class DepthCoverageHides : public testing::TestWithParam<HideCase> {};

TEST_P(DepthCoverageHides, OnlyWhatLiesWhollyBehindTheLayer)
{
    EXPECT_EQ(WallCoverage().Hides(GetParam().item), GetParam().hidden);
}

// At z = 20 the view is about 15.4 wide to each side, so the box at x = 60 is well outside. The
// long strips run from z = 0 to 100, and what decides is where their top enters the view: at y =
// -7.95 that is z = 13.8, already past the wall, while at y = -3.95 it is z = 6.8, still before
// it. The box at 9.6 ends at 9.85, just short of the wall.
INSTANTIATE_TEST_SUITE_P(
    Items, DepthCoverageHides,
    testing::Values(HideCase{"behind the wall", Box({0, -2, 20}, {1, 1, 1}), true},
                    HideCase{"behind the wall and turned", Box({1, -2, 20}, {3, 1, 1}, 35), true},
                    HideCase{"behind the wall, its top showing above it", Box({0, -0.2f, 20}, {1, 2, 1}), false},
                    HideCase{"before the wall", Box({0, -2, 5}, {1, 1, 1}), false},
                    HideCase{"just before the wall's depth", Box({0, -1, 9.6f}, {0.5f, 0.5f, 0.5f}), false},
                    HideCase{"behind the eye", Box({0, 0, -5}, {1, 1, 1}), true},
                    HideCase{"beside the window", Box({60, -2, 20}, {1, 1, 1}), true},
                    // A strip of sea from beside the eye to far away, below the view until it
                    // is past the wall: only its pieces tell.
                    HideCase{"a long strip passing under the eye, seen only behind the wall", Box({0, -8, 50}, {2, 0.1f, 100}), true},
                    HideCase{"a long strip passing under the eye, seen before the wall", Box({0, -4, 50}, {2, 0.1f, 100}), false},
                    HideCase{"a long strip through the eye", Box({0, 0, 50}, {2, 0.1f, 100}), false},
                    HideCase{"invisible", DrawItem{MeshKind::Box, Math::TRS({0, 0, 5}, Math::Identity(), Vector3(1)), {1, 1, 1, 0}}, true}),
    [](const testing::TestParamInfo<HideCase>& p) { return test::CaseName(p.param.name); });

// With no usable depth the answer must be "not hidden", since a wrong "hidden" would drop
// something visible. The box is one the wall does hide, so a false here can only come from the
// missing depth.
TEST(DepthCoverage, KnowsNothingBeforeItIsBuiltOrAfterItIsCleared)
{
    DepthCoverage coverage;
    EXPECT_FALSE(coverage.Hides(Box({0, -2, 20}, {1, 1, 1})));
    coverage = WallCoverage();
    coverage.Clear();
    EXPECT_FALSE(coverage.Hides(Box({0, -2, 20}, {1, 1, 1})));
    // A depth image of the wrong size is no image.
    coverage.Build(std::vector<float>(10, 0.0f), Size, Setting(), {});
    // Ten values are given where 160 × 120 = 19200 are needed.
    EXPECT_FALSE(coverage.valid());
}

// A frame of a still wall held in the layer (item 0) and a box that moves (item 1).
FrameDrawData Frame(Vector3 mover)
{
    FrameDrawData frame = Setting();
    // Reaches from y = -6 up to 0 and is wider than the view at z = 10, so it matches the lower
    // half that WallCoverage fills.
    frame.items.push_back(Box({0, -3, 10}, {20, 6, 0.1f}));
    frame.items.push_back(Box(mover, {1, 1, 1}));
    return frame;
}

// SamePicture takes the new frame first and the presented one second. The mover at {0.5, -2, 30}
// passes by itself, so each later check that starts from it adds one more difference, and that
// difference alone must turn the answer to false.
TEST(DepthCoverage, ThePictureStandsWhileOnlyHiddenItemsMove)
{
    const DepthCoverage coverage = WallCoverage({true, false});
    const FrameDrawData presented = Frame({0, -2, 20});
    EXPECT_TRUE(coverage.SamePicture(Frame({0.5f, -2, 30}), presented, Size)) << "moved, hidden before and after";
    EXPECT_FALSE(coverage.SamePicture(Frame({0, 0.5f, 20}), presented, Size)) << "moved out from behind the wall";
    EXPECT_FALSE(coverage.SamePicture(presented, Frame({0, 0.5f, 20}), Size)) << "moved in behind it: the window shows it";
    EXPECT_FALSE(coverage.SamePicture(Frame({0.5f, -2, 30}), presented, {200, 100})) << "another window size";

    FrameDrawData wallMoved = Frame({0.5f, -2, 30});
    wallMoved.items[0].model = Math::TRS({0, -3.5f, 10}, Math::Identity(), {20, 6, 0.1f});
    EXPECT_FALSE(coverage.SamePicture(wallMoved, presented, Size)) << "a still item the depth came from moved";

    FrameDrawData turned = Frame({0.5f, -2, 30});
    turned.view = glm::lookAtLH(Vector3(0, 0, 0), Vector3(0.1f, 0, 1), Vector3(0, 1, 0));
    // Both frames get the turned view, so they agree with each other and differ only from the
    // camera the depth was built with.
    FrameDrawData turnedBefore = presented;
    turnedBefore.view = turned.view;
    EXPECT_FALSE(coverage.SamePicture(turned, turnedBefore, Size)) << "another camera than the depth was taken with";

    FrameDrawData withUi = Frame({0.5f, -2, 30});
    withUi.uiItems.push_back({});
    EXPECT_FALSE(coverage.SamePicture(withUi, presented, Size)) << "the UI changed";

    FrameDrawData oneMore = Frame({0.5f, -2, 30});
    // The added box is itself behind the wall; a differing item count is enough to refuse.
    oneMore.items.push_back(Box({0, -2, 20}, {1, 1, 1}));
    EXPECT_FALSE(coverage.SamePicture(oneMore, presented, Size)) << "another item";
}

}  // namespace
}  // namespace bc
