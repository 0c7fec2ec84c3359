// Text layout against a made-up font whose numbers are easy to check by hand, plus the real
// atlas: alignment, lines, rich-text sizes, literal tags, UTF-8, and the label's cache.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace bc {
namespace {

// Every printable glyph is 0.4 × 0.7 line heights, 0.05 right of the pen, advancing 0.5; a
// space advances 0.25 and has no box; the fallback advances 0.6. uvMin tells glyphs apart.
FontMetrics TestFont()
{
    FontMetrics font;
    font.ascent = 0.8f;
    for (char32_t c = FontMetrics::FirstCode; c <= FontMetrics::LastCode; ++c) {
        FontMetrics::Glyph& g = font.ascii[c - FontMetrics::FirstCode];
        g.advance = 0.5f;
        g.offset = {0.05f, 0};
        g.size = {0.4f, 0.7f};
        g.uvMin = {static_cast<float>(c) / 128.0f, 0.5f};
        g.uvMax = g.uvMin + Vector2(0.001f, -0.1f);
    }
    FontMetrics::Glyph& space = font.ascii[' ' - FontMetrics::FirstCode];
    space.advance = 0.25f;
    space.size = {0, 0};
    font.fallback = {{0.05f, 0}, {0.5f, 0.7f}, 0.6f, {0.9f, 0.9f}, {0.95f, 0.8f}};
    return font;
}

const FontMetrics Font = TestFont();
const Rect Box{{100, 100}, {200, 60}};

std::vector<GlyphQuad> Lay(std::string_view text, TextAlignment alignment = TextAlignment::Center, bool rich = true,
                           float fontSize = 10, float scale = 2, Rect rect = Box)
{
    std::vector<GlyphQuad> out;
    TextLayout::Build({text, rect, scale, fontSize, alignment, rich}, Font, out);
    return out;
}

// Which character a quad shows, from the test font's uv code.
char32_t CodeOf(const GlyphQuad& q)
{
    if (q.uvMin.y > 0.85f) return 0xFFFD;
    return static_cast<char32_t>(std::lround(q.uvMin.x * 128.0f));
}

std::u32string Codes(const std::vector<GlyphQuad>& quads)
{
    std::u32string s;
    for (const GlyphQuad& q : quads) s += CodeOf(q);
    return s;
}

TEST(TextLayoutTest, AlignsEachLineAndCentresTheBlockVertically)
{
    // fontSize 10 at scale 2: lines 20 px tall, glyphs 10 px apart, boxes 8 × 14 px 1 px right
    // of the pen. "ab" is 20 px wide in a 200 × 60 rect at (100, 100).
    const struct {
        TextAlignment alignment;
        float firstX;
    } cases[] = {{TextAlignment::Left, 101}, {TextAlignment::Center, 191}, {TextAlignment::Right, 281}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        const auto quads = Lay("ab", c.alignment);
        ASSERT_EQ(quads.size(), 2u);
        EXPECT_FLOAT_EQ(quads[0].min.x, c.firstX);
        EXPECT_FLOAT_EQ(quads[1].min.x, c.firstX + 10);
        // Line top at the centre plus half the line: 130 + 10; baseline 0.8 lines below it.
        EXPECT_FLOAT_EQ(quads[0].min.y, 124);
        EXPECT_EQ(quads[0].size, Vector2(8, 14));
        EXPECT_EQ(quads[0].uvMin, Font.Find('a').uvMin);
        EXPECT_EQ(quads[0].uvMax, Font.Find('a').uvMax);
    }
}

TEST(TextLayoutTest, LinesStackDownwardsIncludingEmptyOnes)
{
    // Five lines of 20 px (a trailing line end starts an empty last line; "\r\n" is one break):
    // the block is 100 px tall, centred on y 130, so its top is at 180.
    const auto quads = Lay("ab\nc\n\nd\r\n");
    ASSERT_EQ(Codes(quads), U"abcd");
    EXPECT_FLOAT_EQ(quads[0].min.y, 164);
    EXPECT_FLOAT_EQ(quads[2].min.y, 144);
    EXPECT_FLOAT_EQ(quads[3].min.y, 104);  // below the empty line
    EXPECT_FLOAT_EQ(quads[0].min.x, 191);  // "ab" is 20 wide
    EXPECT_FLOAT_EQ(quads[2].min.x, 196);  // "c" is 10 wide, centred on its own
}

TEST(TextLayoutTest, SizeTagsSetRunHeightsAndNest)
{
    // Base 20 px; <size=20> is 40 px, <size=5> 10 px, all on one baseline. The line is as
    // tall as its largest run (40 px), so the baseline sits 32 px under a top at 130 + 20.
    const auto quads = Lay("<size=5>a<size=20>b</size>c</size>d", TextAlignment::Left);
    ASSERT_EQ(Codes(quads), U"abcd");
    const float heights[] = {10, 40, 10, 20};
    float pen = 100;
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(quads[i].size.y, 0.7f * heights[i]);
        EXPECT_FLOAT_EQ(quads[i].min.y, 150 - 32);
        EXPECT_FLOAT_EQ(quads[i].min.x, pen + 0.05f * heights[i]);
        pen += 0.5f * heights[i];
    }
    // A tag left open runs to the end, across lines; each line takes its own height.
    const auto open = Lay("a<size=20>b\nc", TextAlignment::Left);
    ASSERT_EQ(open.size(), 3u);
    EXPECT_FLOAT_EQ(open[2].size.y, 28);
    // A decimal size is a size too.
    EXPECT_FLOAT_EQ(Lay("<size=2.5>a")[0].size.y, 0.7f * 5);
}

TEST(TextLayoutTest, UnknownAndMalformedTagsAreShownAsWritten)
{
    const char* cases[] = {"<b>x</b>",    "</size>x",      "<size=>x",  "<size=abc>x", "<size=-3>x", "<size=1e3>x",
                           "<size=1.2.3>x", "<size=nan>x", "<size=10", "<SIZE=10>x",  "<size = 10>x"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        const auto quads = Lay(text);
        std::u32string expected;
        for (const char* p = text; *p; ++p)
            if (*p != ' ') expected += static_cast<char32_t>(*p);
        EXPECT_EQ(Codes(quads), expected);
        for (const GlyphQuad& q : quads) EXPECT_FLOAT_EQ(q.size.y, 14);
    }
    // With rich text off, even a valid tag is text.
    EXPECT_EQ(Codes(Lay("<size=20>x</size>", TextAlignment::Center, false)), U"<size=20>x</size>");
}

TEST(TextLayoutTest, OneBoxPerCodePointOutsideAscii)
{
    // ë (2 bytes), € (3), 😀 (4); a stray continuation byte adds nothing, a cut-off lead byte
    // still shows one box.
    const auto quads = Lay("Zo\xC3\xAB \xE2\x82\xAC" "5 \xF0\x9F\x98\x80\x80!\xC3");
    EXPECT_EQ(Codes(quads), U"Zo\uFFFD\uFFFD5\uFFFD!\uFFFD");
    // Boxes advance by the fallback's own width.
    const auto two = Lay("\xC3\xAB\xC3\xAB", TextAlignment::Left);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_FLOAT_EQ(two[1].min.x - two[0].min.x, 0.6f * 20);
}

TEST(TextLayoutTest, NothingToShowGivesNoQuadsAndNeverNonFiniteOnes)
{
    EXPECT_TRUE(Lay("").empty());
    EXPECT_TRUE(Lay("   \n  ").empty());
    EXPECT_TRUE(Lay("abc", TextAlignment::Center, true, 0).empty());
    EXPECT_TRUE(Lay("abc", TextAlignment::Center, true, 10, 0).empty());
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* text;
        float fontSize, scale;
    } odd[] = {{"abc", nan, 2}, {"abc", 10, nan}, {"abc", inf, 2}, {"<size=99999999999999999999999999999999999999999999>x", 10, 2}};
    for (const auto& c : odd) {
        SCOPED_TRACE(c.text);
        for (const GlyphQuad& q : Lay(c.text, TextAlignment::Center, true, c.fontSize, c.scale)) {
            EXPECT_TRUE(std::isfinite(q.min.x) && std::isfinite(q.min.y) && std::isfinite(q.size.x) && std::isfinite(q.size.y));
        }
    }
}

TEST(TextLayoutTest, RealFontBakesPrintableAsciiAndTheBox)
{
    const FontAtlas& atlas = FontAtlas::Default();
    ASSERT_TRUE(atlas.loaded()) << FontAtlas::DefaultFontPath();
    // The first taker gets the bitmap baked with the metrics, every later one the same bitmap
    // baked again (a second renderer in the process must not draw blank labels).
    const std::vector<std::uint8_t> pixels = FontAtlas::TakeDefaultPixels();
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(atlas.width()) * static_cast<std::size_t>(atlas.height()));
    EXPECT_EQ(FontAtlas::TakeDefaultPixels(), pixels);
    EXPECT_TRUE(atlas.pixels().empty()) << "the process keeps no copy of its own";
    const FontMetrics& m = atlas.metrics();
    EXPECT_GT(m.ascent, 0.5f);
    EXPECT_LT(m.ascent, 1.0f);
    EXPECT_EQ(m.Find(' ').size, Vector2(0, 0));
    EXPECT_GT(m.Find(' ').advance, 0);
    for (char32_t c : {U'A', U'g', U'%', U'~', U'0', char32_t(0xFFFD)}) {
        SCOPED_TRACE(static_cast<int>(c));
        const FontMetrics::Glyph& g = m.Find(c);
        EXPECT_GT(g.size.x, 0);
        EXPECT_GT(g.size.y, 0);
        EXPECT_GT(g.advance, g.size.x * 0.5f);
        // Atlas rows run top-down, the quad bottom-up: the bottom edge has the larger v.
        EXPECT_GT(g.uvMin.y, g.uvMax.y);
        EXPECT_LT(g.uvMin.x, g.uvMax.x);
        for (float v : {g.uvMin.x, g.uvMin.y, g.uvMax.x, g.uvMax.y}) EXPECT_TRUE(v >= 0 && v <= 1);
        // The box holds ink.
        int ink = 0;
        const int x0 = int(g.uvMin.x * float(atlas.width())), x1 = int(g.uvMax.x * float(atlas.width()));
        const int y0 = int(g.uvMax.y * float(atlas.height())), y1 = int(g.uvMin.y * float(atlas.height()));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) ink += pixels[std::size_t(y) * std::size_t(atlas.width()) + std::size_t(x)] > 128;
        EXPECT_GT(ink, 20);
    }
    // 'g' hangs below the baseline, 'A' sits on it.
    EXPECT_LT(m.Find('g').offset.y, -0.05f);
    EXPECT_NEAR(m.Find('A').offset.y, 0, 0.02f);
}

TEST(TextLayoutTest, MissingFontIsLoggedAndDrawsNothing)
{
    std::vector<std::string> lines;
    Log::SetCapture([](LogLevel level, std::string_view line, void* user) {
        if (level >= LogLevel::Error) static_cast<std::vector<std::string>*>(user)->emplace_back(line);
    }, &lines);
    const FontAtlas missing = FontAtlas::Bake("/nonexistent/NoSuchFont.ttf");
    Log::SetCapture(nullptr, nullptr);
    EXPECT_FALSE(missing.loaded());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("NoSuchFont.ttf"), std::string::npos);
    Text label("Hello");
    EXPECT_TRUE(label.Glyphs(Box, 2, missing).empty());
}

TEST(TextLayoutTest, LabelLayoutFollowsEveryInputItDependsOn)
{
    // The label caches its layout; each change must still reach the quads.
    const FontAtlas& atlas = FontAtlas::Default();
    ASSERT_TRUE(atlas.loaded());
    Text label("ab");
    const auto firstX = [&](const Rect& rect, float scale) {
        const auto& quads = label.Glyphs(rect, scale, atlas);
        return quads.empty() ? std::numeric_limits<float>::quiet_NaN() : quads[0].min.x;
    };
    const auto count = [&] { return label.Glyphs(Box, 2, atlas).size(); };
    const float centred = firstX(Box, 2);
    EXPECT_EQ(firstX(Box, 2), centred);
    EXPECT_NE(firstX({{0, 100}, {200, 60}}, 2), centred);
    EXPECT_NE(firstX(Box, 3), centred);
    label.alignment = Text::Alignment::Left;
    EXPECT_NE(firstX(Box, 2), centred);
    label.alignment = Text::Alignment::Center;
    label.fontSize = 20;
    EXPECT_NE(firstX(Box, 2), centred);
    label.SetText("abc");
    EXPECT_EQ(count(), 3u);
    label.SetText("<size=5>a</size>");
    EXPECT_EQ(count(), 1u);
    label.richText = false;
    EXPECT_EQ(count(), 16u);
}

}  // namespace
}  // namespace bc
