// What the frame collector hands the renderer for labels and generated sprites: one ordered
// list in which a label lands after the image it sits on, shapes carry their outline in pixels.
#include <gtest/gtest.h>

#include "engine/render/FrameCollector.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace bc {
namespace {

class UIDrawDataTest : public test::EngineFixture {
protected:
    UIDrawDataTest()
    {
        Screen::SetSize(1280, 720);
        GameObject& root = scene().CreateGameObject("Canvas");
        root.AddComponent<Canvas>().referenceResolution = {640, 360};  // scale 2 on 1280×720
        canvas = &root.transform();
    }
    template <class T, class... A>
    T& Add(const char* name, Transform* parent, RectTransform rt, A&&... args)
    {
        GameObject& go = scene().CreateGameObject(name);
        go.transform().SetParent(parent ? parent : canvas);
        T& element = go.AddComponent<T>(std::forward<A>(args)...);
        element.rectTransform = rt;
        return element;
    }
    std::vector<UiDrawItem> Collect()
    {
        RunFrames(1);
        FrameDrawData frame;
        CollectFrame(engine.scenes(), frame);
        return frame.uiItems;
    }
    Transform* canvas = nullptr;
};

TEST_F(UIDrawDataTest, LabelDrawsAfterItsButtonAndBeforeWhatFollows)
{
    ASSERT_TRUE(FontAtlas::Default().loaded());
    Image& buttonImage = Add<Image>("Button", nullptr, {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {200, 60}}, Color{0, 0, 1, 1});
    buttonImage.gameObject().AddComponent<Button>();
    Text& label = Add<Text>("Label", &buttonImage.transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, std::string("Go 100%"));
    label.color = {1, 1, 0, 1};
    label.fontSize = 30;
    Add<Image>("Above", nullptr, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {20, 20}}, Color{0, 1, 0, 1});
    // Labels that show nothing add nothing.
    Add<Text>("Blank", nullptr, {}, std::string(" "));
    Add<Text>("Empty", nullptr, {});
    Add<Text>("Clear", nullptr, {}, std::string("x")).color.a = 0;

    const auto items = Collect();
    ASSERT_EQ(items.size(), 1u + 6u + 1u);  // "Go 100%" has six glyphs, the space none
    EXPECT_EQ(items.front().shape, UiShape::Rect);
    EXPECT_EQ(items.back().shape, UiShape::Rect);
    EXPECT_EQ(items.back().color, (Color{0, 1, 0, 1}));
    const Rect button{{20, 20}, {400, 120}};  // in pixels at scale 2
    float lastX = -1;
    for (std::size_t i = 1; i + 1 < items.size(); ++i) {
        SCOPED_TRACE(i);
        const UiDrawItem& g = items[i];
        EXPECT_EQ(g.shape, UiShape::Glyph);
        EXPECT_EQ(g.color, label.color);
        EXPECT_NE(g.uvMin, g.uvMax);
        // Inside the button, left to right, no taller than a 60 px line.
        EXPECT_TRUE(button.Contains(g.min) && button.Contains(g.min + g.size));
        EXPECT_GT(g.min.x, lastX);
        EXPECT_LE(g.size.y, 60.0f);
        lastX = g.min.x;
    }
}

TEST_F(UIDrawDataTest, GeneratedShapesReachTheDrawDataInPixels)
{
    Image& plain = Add<Image>("Plain", nullptr, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 40}});
    Image& rounded = Add<Image>("Rounded", nullptr, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 40}});
    rounded.shape = Image::Shape::RoundedRect;
    rounded.cornerRadius = 8;
    rounded.SetFillAmount(0.5f);
    Image& pill = Add<Image>("Pill", nullptr, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 40}});
    pill.shape = Image::Shape::RoundedRect;
    pill.cornerRadius = 500;  // more than half the height: a capsule, not a broken outline
    Image& dot = Add<Image>("Dot", nullptr, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {30, 30}});
    dot.shape = Image::Shape::Ellipse;
    dot.SetAlpha(0.5f);
    (void)plain;

    const auto items = Collect();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].shape, UiShape::Rect);
    EXPECT_EQ(items[1].shape, UiShape::RoundedRect);
    EXPECT_FLOAT_EQ(items[1].cornerRadius, 16);  // reference units times the canvas scale
    EXPECT_FLOAT_EQ(items[1].fill, 0.5f);
    EXPECT_EQ(items[1].size, Vector2(200, 80));
    EXPECT_FLOAT_EQ(items[2].cornerRadius, 40);
    EXPECT_EQ(items[3].shape, UiShape::Ellipse);
    EXPECT_FLOAT_EQ(items[3].color.a, 0.5f);
}

}  // namespace
}  // namespace bc
