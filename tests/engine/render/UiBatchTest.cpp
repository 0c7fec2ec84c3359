// The UI list as one vertex list in list order, cut into runs of one shape: what each run
// holds decides which pixels the renderer draws with which program, and in which order.
#include "engine/render/UiBatch.h"

#include <gtest/gtest.h>

#include <string>

namespace bc {
namespace {

UiDrawItem Shape(UiShape shape, float alpha = 1.0f, float fill = 1.0f, Vector2 size = {20, 10})
{
    UiDrawItem item;
    item.min = {5, 7};
    item.size = size;
    item.color = {0.25f, 0.5f, 0.75f, alpha};
    item.fill = fill;
    item.shape = shape;
    item.cornerRadius = 3;
    item.uvMin = {0.1f, 0.2f};
    item.uvMax = {0.3f, 0.4f};
    return item;
}

// A run as "shape first count", so a failure prints the whole cut.
std::string Describe(const std::vector<UiRun>& runs)
{
    std::string s;
    for (const UiRun& r : runs)
        s += std::to_string(static_cast<int>(r.shape)) + " " + std::to_string(r.first) + " " + std::to_string(r.count) + "; ";
    return s;
}

constexpr UiShape R = UiShape::Rect, RR = UiShape::RoundedRect, E = UiShape::Ellipse, G = UiShape::Glyph;

struct RunCase {
    const char* name;
    std::vector<UiDrawItem> items;
    std::string runs;  // Describe() of the expected runs
};

TEST(UiBatchTest, ConsecutiveItemsOfOneShapeShareARunInListOrder)
{
    const RunCase cases[] = {
        {"nothing", {}, ""},
        {"one shape", {Shape(R), Shape(R), Shape(R)}, "0 0 18; "},
        {"a button and its label", {Shape(RR), Shape(G), Shape(G), Shape(G)}, "1 0 6; 3 6 18; "},
        // Not regrouped across another shape: the later rect must land on top of the glyph.
        {"alternating", {Shape(R), Shape(G), Shape(R)}, "0 0 6; 3 6 6; 0 12 6; "},
        {"every shape", {Shape(E), Shape(RR), Shape(R), Shape(G)}, "2 0 6; 1 6 6; 0 12 6; 3 18 6; "},
        // Items that draw nothing leave no quad and do not split the run around them.
        {"hidden in between", {Shape(G), Shape(R, 0.0f), Shape(E, 1.0f, 0.0f), Shape(RR, 1, 1, {0, 4}), Shape(G)}, "3 0 12; "},
        {"only hidden", {Shape(R, 0.0f), Shape(G, -1.0f)}, ""},
    };
    UiBatch batch;
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        batch.Build(c.items);  // the same batch every time: nothing of the last frame stays
        EXPECT_EQ(Describe(batch.runs()), c.runs);
        int vertices = 0;
        for (const UiRun& r : batch.runs()) vertices += r.count;
        EXPECT_EQ(static_cast<std::size_t>(vertices), batch.vertices().size());
        bool glyphs = false;
        for (const UiRun& r : batch.runs()) glyphs |= r.shape == G;
        EXPECT_EQ(batch.hasGlyphs(), glyphs);
    }
}

TEST(UiBatchTest, QuadsCarryTheirShapeCoordinates)
{
    UiBatch batch;
    // Half filled: the quad ends at the fill, the shape coordinates still centre on the full rect.
    batch.Build({Shape(RR, 2.0f, 0.5f), Shape(G)});
    const std::vector<UiVertex>& v = batch.vertices();
    ASSERT_EQ(v.size(), 12u);
    // Corners in the order (0,0) (1,0) (1,1) (0,0) (1,1) (0,1).
    EXPECT_FLOAT_EQ(v[0].x, 5);
    EXPECT_FLOAT_EQ(v[0].y, 7);
    EXPECT_FLOAT_EQ(v[2].x, 15);
    EXPECT_FLOAT_EQ(v[2].y, 17);
    EXPECT_FLOAT_EQ(v[0].u, -10);
    EXPECT_FLOAT_EQ(v[0].v, -5);
    EXPECT_FLOAT_EQ(v[2].u, 0);
    EXPECT_FLOAT_EQ(v[2].v, 5);
    EXPECT_FLOAT_EQ(v[0].halfWidth, 10);
    EXPECT_FLOAT_EQ(v[0].halfHeight, 5);
    EXPECT_FLOAT_EQ(v[0].radius, 3);
    EXPECT_FLOAT_EQ(v[0].a, 1.0f);  // alpha above one is clamped
    // A glyph's corners take the atlas coordinates.
    EXPECT_FLOAT_EQ(v[6].u, 0.1f);
    EXPECT_FLOAT_EQ(v[6].v, 0.2f);
    EXPECT_FLOAT_EQ(v[8].u, 0.3f);
    EXPECT_FLOAT_EQ(v[8].v, 0.4f);
    EXPECT_FLOAT_EQ(v[11].x, 5);
    EXPECT_FLOAT_EQ(v[11].y, 17);
}

}  // namespace
}  // namespace bc
