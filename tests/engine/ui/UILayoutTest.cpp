// Rect layout inside a parent, canvas scaling, and what the frame collector hands the renderer.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/FrameCollector.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRegistry.h"
#include "support/EngineFixture.h"

namespace bc {
namespace {

// Checks the way from a rectangle's anchors to the quads the renderer gets, stage by stage: one
// rect inside a parent, the canvas scale factor, nested elements, then the collected draw list.
// The first two tests work on bare values; the others share a fixture whose canvas starts out
// mapping 640×360 units onto 1280×720 pixels, so authored sizes and offsets double on screen.
// Rects are compared through one helper with a tolerance of a thousandth, since layout is float
// arithmetic.
void ExpectRect(const Rect& actual, const Rect& expected)
{
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f);
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f);
    EXPECT_NEAR(actual.size.x, expected.size.x, 1e-3f);
    EXPECT_NEAR(actual.size.y, expected.size.y, 1e-3f);
}

// The pairs in each rect read as lower anchor, upper anchor, pivot, offset and size. Scale
// multiplies offset and size but not the parent's span. In the scaled centred row the anchor point
// is (600, 300), the offset moves it to (620, 260), and half of 400×200 taken off gives the corner
// (420, 160).
TEST(RectTransformTest, LayoutFollowsAnchorsPivotAndScale)
{
    struct Case {
        const char* name;
        RectTransform rt;
        float scale;
        Rect expected;
    };
    // Away from the origin and not square, so a layout that forgets the parent's corner or swaps
    // the axes fails.
    const Rect parent{{100, 50}, {1000, 500}};
    const Case cases[] = {
        {"centred fixed size", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}}, 1, {{500, 250}, {200, 100}}},
        {"centred, offset, scaled", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {200, 100}}, 2, {{420, 160}, {400, 200}}},
        {"bottom-left corner", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}}, 1, {{110, 70}, {30, 40}}},
        {"top-right corner, pivot top-right", {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {30, 40}}, 1, {{1060, 490}, {30, 40}}},
        {"stretched with margins", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}}, 1, {{120, 60}, {960, 480}}},
        {"stretched margins scale", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}}, 2, {{140, 70}, {920, 460}}},
        {"bar along the bottom", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 50}}, 1, {{100, 60}, {1000, 50}}},
        {"more margin than span collapses at the pivot", {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {-2000, -20}}, 1, {{100, 50}, {0, 480}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRect(c.rt.Layout(parent, c.scale), c.expected);
    }
}

TEST(ImageTest, FillAmountStaysWithinZeroAndOne)
{
    // With stretched anchors the size is added to the span, but a fill amount has fixed ends:
    // values outside are clamped. NaN fails every ordered comparison, so a clamp made of plain
    // comparisons could let it through; here it must become 0.
    const struct {
        float in, out;
    } cases[] = {{-1, 0}, {0, 0}, {0.25f, 0.25f}, {1, 1}, {3, 1}, {std::numeric_limits<float>::quiet_NaN(), 0},
                 {std::numeric_limits<float>::infinity(), 1}};
    // One image takes every value in turn. NaN follows a stored 1, so a setter that merely ignored
    // it would leave 1 behind and fail.
    Image image;
    for (const auto& c : cases) {
        image.SetFillAmount(c.in);
        EXPECT_EQ(image.fillAmount(), c.out) << c.in;
    }
}

class UICanvasTest : public test::EngineFixture {
protected:
    UICanvasTest()
    {
        // Both axes give the same ratio, 1280/640 and 720/360, so the scale is 2 whatever the
        // width-or-height match is.
        Screen::SetSize(1280, 720);
        GameObject& root = scene().CreateGameObject("Canvas");
        canvas = &root.AddComponent<Canvas>();
        canvas->referenceResolution = {640, 360};  // scale 2 on 1280×720
    }
    Image& AddImage(const char* name, Transform* parent, RectTransform rt, Color c = {1, 1, 1, 1})
    {
        GameObject& go = scene().CreateGameObject(name);
        // A null parent means the canvas itself. Images added that way become siblings in call
        // order, which the draw order test depends on.
        go.transform().SetParent(parent ? parent : &canvas->transform());
        Image& image = go.AddComponent<Image>(c);
        image.rectTransform = rt;
        return image;
    }
    Canvas* canvas = nullptr;
};

// The two ratios are mixed as logarithms, so the halfway result is their geometric mean. At
// 2160×960 against 1080×1920 the ratios are 2 and 0.5, which cancel out to 1; a plain average
// would give 1.25.
TEST_F(UICanvasTest, ScaleFactorBlendsWidthAndHeightInLogSpace)
{
    struct Case {
        int width, height;
        Vector2 reference;
        float match;
        float expected;
    };
    const Case cases[] = {
        {540, 960, {1080, 1920}, 0.0f, 0.5f},
        {540, 960, {1080, 1920}, 1.0f, 0.5f},
        {1080, 960, {1080, 1920}, 0.0f, 1.0f},
        {1080, 960, {1080, 1920}, 1.0f, 0.5f},
        {1080, 960, {1080, 1920}, 0.5f, std::sqrt(0.5f)},
        {2160, 960, {1080, 1920}, 0.5f, 1.0f},  // double one way, half the other
        {1080, 960, {1080, 1920}, 7.0f, 0.5f},  // match beyond 1 counts as 1
        {1280, 720, {0, 1920}, 0.5f, 1.0f},     // a degenerate reference does not divide by zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
        // No frame runs between these changes and the read, so scaleFactor() has to answer for the
        // current screen size and settings, not for those of an earlier frame.
        Screen::SetSize(c.width, c.height);
        canvas->referenceResolution = c.reference;
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-5f);
    }
}

TEST_F(UICanvasTest, ChildLaysOutInsideTheNearestUiParent)
{
    Image& panel = AddImage("Panel", nullptr, {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {100, 50}});
    // An object without UI between the two does not break the chain.
    GameObject& group = scene().CreateGameObject("Group");
    group.transform().SetParent(&panel.transform());
    Image& fill = AddImage("Fill", &group.transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-10, -10}});
    // Panel doubles to 200×100 at (20, 20). Fill stretches over it and gives up 10 units, 20
    // pixels, per axis, leaving 180×80; the centred pivot splits that into 10 pixels a side, hence
    // (30, 30).
    ExpectRect(panel.screenRect(), {{20, 20}, {200, 100}});
    ExpectRect(fill.screenRect(), {{30, 30}, {180, 80}});
    // An element on the canvas object itself covers the screen.
    Image& backdrop = canvas->gameObject().AddComponent<Image>();
    backdrop.rectTransform = {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
    ExpectRect(backdrop.screenRect(), {{0, 0}, {1280, 720}});
    // The per-frame pass down the tree agrees with each element's own answer.
    const auto placements = UIRegistry::DrawOrder(engine.scenes());
    // Backdrop, Panel and Fill. Group carries no UI element, so it passes its parent's rect on
    // without a placement of its own.
    ASSERT_EQ(placements.size(), 3u);
    for (const UIPlacement& p : placements) ExpectRect(p.rect, p.element->screenRect());
}

TEST_F(UICanvasTest, CollectedQuadsFollowDrawOrderAndSkipWhatShowsNothing)
{
    const RectTransform full{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
    AddImage("Back", nullptr, full, {1, 0, 0, 1});
    Image& bar = AddImage("Bar", nullptr, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 10}}, {0, 1, 0, 1});
    bar.SetFillAmount(0.5f);
    AddImage("Invisible", nullptr, full, {0, 0, 0, 0});
    Image& empty = AddImage("Empty", nullptr, full);
    empty.SetFillAmount(0);
    Image& hidden = AddImage("Hidden", nullptr, full);
    // An inactive object and a disabled component are separate switches, and either one alone must
    // keep the image out of the list.
    hidden.gameObject().SetActive(false);
    Image& off = AddImage("Off", nullptr, full);
    off.SetEnabled(false);
    // White leaves a multiplied tint unchanged, so the collected colour can be compared with the
    // button's disabledColor directly.
    Image& greyed = AddImage("Greyed", nullptr, full, {1, 1, 1, 1});
    Button& button = greyed.gameObject().AddComponent<Button>();
    button.SetInteractable(false);
    RunFrames(1);

    FrameDrawData frame;
    CollectFrame(engine.scenes(), frame);
    // Back, Bar and Greyed remain of the seven. This has to stop the test on a mismatch, because
    // the lines below index the list.
    ASSERT_EQ(frame.uiItems.size(), 3u);
    EXPECT_EQ(frame.uiItems[0].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(frame.uiItems[1].min, Vector2(0, 0));
    // A half-filled bar keeps its full 200×20 size; the fill travels beside it as a separate
    // value.
    EXPECT_EQ(frame.uiItems[1].size, Vector2(200, 20));
    EXPECT_EQ(frame.uiItems[1].fill, 0.5f);
    EXPECT_EQ(frame.uiItems[2].color, button.disabledColor);
}

}  // namespace
}  // namespace bc
