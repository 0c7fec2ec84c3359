// Labels and generated sprites through the real GL back end (SDL's offscreen driver): glyphs
// come out upright where the draw data puts them, shapes are cut at their outline. The frame
// is also written to /tmp/boltcart_ui_text.png for a look by eye.
#include <gtest/gtest.h>

#include <SDL2/SDL_video.h>

#include <string_view>

#include "engine/platform/SdlPlatform.h"
#include "engine/render/FrameCollector.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"
#include "engine/render/gl/OffscreenDriver.h"

namespace bc {
namespace {

constexpr int Width = 320, Height = 160;

class GlTextTest : public test::EngineFixture {
protected:
    template <class T, class... A>
    T& Add(Transform* parent, RectTransform rt, A&&... args)
    {
        GameObject& go = scene().CreateGameObject("UI");
        go.transform().SetParent(parent);
        T& element = go.AddComponent<T>(std::forward<A>(args)...);
        element.rectTransform = rt;
        return element;
    }
};

TEST_F(GlTextTest, GlyphsAreUprightAndShapesFollowTheirOutline)
{
    if (!test::OffscreenDriverBuiltIn()) GTEST_SKIP() << "SDL was built without the offscreen video driver";
    ASSERT_TRUE(FontAtlas::Default().loaded());
    std::string error;
    auto platform = test::OpenOffscreenWindow(Width, Height, error);
    ASSERT_NE(platform, nullptr) << error;

    GameObject& root = scene().CreateGameObject("Canvas");
    root.AddComponent<Canvas>().referenceResolution = {Width, Height};  // one unit, one pixel
    Transform* canvas = &root.transform();
    Add<Image>(canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, Color{0.1f, 0.1f, 0.1f, 1});
    Image& button = Add<Image>(canvas, {{0, 0}, {0, 0}, {0, 0}, {10, 70}, {200, 80}}, Color{0.2f, 0.4f, 1, 1});
    button.shape = Image::Shape::RoundedRect;
    button.cornerRadius = 20;
    Text& label = Add<Text>(&button.transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, std::string("T<size=30>ag</size> 26%"));
    label.fontSize = 60;
    Image& dot = Add<Image>(canvas, {{0, 0}, {0, 0}, {0, 0}, {230, 70}, {80, 60}}, Color{1, 0.5f, 0, 1});
    dot.shape = Image::Shape::Ellipse;
    Text& small = Add<Text>(canvas, {{0, 0}, {1, 0}, {0, 0}, {10, 10}, {-20, 50}}, std::string("Fuel 100% \xE2\x82\xAC\nLevel 12"));
    small.fontSize = 20;
    small.alignment = Text::Alignment::Left;
    RunFrames(1);

    Screen::SetSize(Width, Height);
    FrameDrawData frame;
    CollectFrame(engine.scenes(), frame);
    IRenderer& gl = platform->Renderer();
    gl.Render(frame);
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(gl.ReadPixels(rgba, w, h));
    ASSERT_EQ(w, Width);
    ASSERT_EQ(h, Height);
    EXPECT_TRUE(Screenshot::WritePng("/tmp/boltcart_ui_text.png", rgba, w, h, error)) << error;

    const auto pixel = [&](int x, int y) {  // bottom-left origin
        const std::uint8_t* p = &rgba[(std::size_t(h - 1 - y) * std::size_t(w) + std::size_t(x)) * 4];
        return Vector3(p[0], p[1], p[2]);
    };
    const auto near = [](Vector3 a, Vector3 b) { return glm::all(glm::lessThanEqual(glm::abs(a - b), Vector3(4))); };
    const Vector3 background(26, 26, 26), blue(51, 102, 255), orange(255, 128, 0);

    // The rounded button: its corner pixel is cut away, the middle of each edge is not.
    EXPECT_TRUE(near(pixel(11, 71), background));
    EXPECT_TRUE(near(pixel(11, 110), blue));
    EXPECT_TRUE(near(pixel(100, 71), blue));
    // The ellipse: filled centre, empty corners of its rect, full at the ends of its axes.
    EXPECT_TRUE(near(pixel(270, 100), orange));
    EXPECT_TRUE(near(pixel(233, 73), background));
    EXPECT_TRUE(near(pixel(308, 127), background));
    EXPECT_TRUE(near(pixel(232, 100), orange));

    // The 'T' (first glyph): its bar is at the top, so the top rows of its box hold far more
    // white than the bottom rows, where only the stem is. Upside down it would be the reverse.
    const UiDrawItem* t = nullptr;
    for (const UiDrawItem& item : frame.uiItems)
        if (item.shape == UiShape::Glyph) {
            t = &item;
            break;
        }
    ASSERT_NE(t, nullptr);
    const auto whiteInRows = [&](float from, float to) {  // fractions of the box height
        int count = 0;
        for (int y = int(t->min.y + t->size.y * from); y < int(t->min.y + t->size.y * to); ++y)
            for (int x = int(t->min.x); x < int(t->min.x + t->size.x); ++x) count += pixel(x, y).x > 200 && pixel(x, y).z > 200;
        return count;
    };
    const int top = whiteInRows(0.8f, 1.0f), bottom = whiteInRows(0.0f, 0.2f);
    EXPECT_GT(top, 2 * bottom) << "top " << top << " bottom " << bottom;
    EXPECT_GT(bottom, 0);
}

}  // namespace
}  // namespace bc
