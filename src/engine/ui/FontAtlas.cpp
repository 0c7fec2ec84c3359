#include "engine/ui/FontAtlas.h"

#include <stb/stb_truetype.h>

#include <fstream>
#include <utility>
#include <iterator>
#include <mutex>

#include "engine/core/Log.h"

namespace bc {
namespace {

constexpr int GlyphCount = FontMetrics::LastCode - FontMetrics::FirstCode + 1;
// Rows kept below the packed glyphs for the fallback box, which no font is asked for.
constexpr int BoxRows = 64;

bool ReadFile(const std::string& path, std::vector<unsigned char>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !bytes.empty();
}

}  // namespace

const char* FontAtlas::DefaultFontPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"; }

namespace {

// The default atlas, with its bitmap moved beside it until a renderer takes it.
struct DefaultFont {
    std::once_flag baked;
    FontAtlas atlas;
    std::mutex mutex;
    std::vector<std::uint8_t> pixels;  // guarded by mutex; empty once taken
};

DefaultFont& TheDefaultFont()
{
    static DefaultFont font;
    return font;
}

}  // namespace

const FontAtlas& FontAtlas::Default()
{
    DefaultFont& font = TheDefaultFont();
    std::call_once(font.baked, [&font] {
        font.atlas = Bake(DefaultFontPath());
        font.pixels = std::exchange(font.atlas._pixels, {});
    });
    return font.atlas;
}

std::vector<std::uint8_t> FontAtlas::TakeDefaultPixels()
{
    const FontAtlas& atlas = Default();
    if (!atlas.loaded()) return {};
    DefaultFont& font = TheDefaultFont();
    {
        std::lock_guard lock(font.mutex);
        if (!font.pixels.empty()) return std::exchange(font.pixels, {});
    }
    FontAtlas again = Bake(DefaultFontPath());
    return std::move(again._pixels);
}

FontAtlas FontAtlas::Bake(const std::string& fontPath)
{
    FontAtlas atlas;
    std::vector<unsigned char> font;
    // stb_truetype trusts its input; this is our own system font, but a truncated file would
    // still be read past its end, so anything shorter than a font's table directory is refused.
    if (!ReadFile(fontPath, font) || font.size() < 64) {
        Log::Error("font {} cannot be read: labels will show no text", fontPath);
        return atlas;
    }
    stbtt_fontinfo info;
    const int offset = stbtt_GetFontOffsetForIndex(font.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&info, font.data(), offset)) {
        Log::Error("font {} is not a TrueType font: labels will show no text", fontPath);
        return atlas;
    }
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    if (ascent - descent <= 0) {
        Log::Error("font {} has no line height: labels will show no text", fontPath);
        return atlas;
    }

    // Grow the bitmap until every glyph fits; the first size holds the default font.
    std::vector<stbtt_packedchar> packed(GlyphCount);
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
    bool fitted = false;
    constexpr std::pair<int, int> sizes[] = {{512, 512}, {1024, 512}, {1024, 1024}, {2048, 2048}};
    for (const auto& [w, h] : sizes) {
        width = w;
        height = h;
        pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
        stbtt_pack_context pack;
        // The packer sees only the rows above the box; the stride keeps its rows ours.
        if (!stbtt_PackBegin(&pack, pixels.data(), w, h - BoxRows, w, Padding, nullptr)) continue;
        fitted = stbtt_PackFontRange(&pack, font.data(), 0, BakePixelHeight, static_cast<int>(FontMetrics::FirstCode),
                                     GlyphCount, packed.data()) != 0;
        stbtt_PackEnd(&pack);
        if (fitted) break;
    }
    if (!fitted) {
        Log::Error("font {} does not fit a {}x{} atlas: labels will show no text", fontPath, width, height);
        return atlas;
    }

    // stb measures in baked pixels with y down from the baseline; the metrics want fractions
    // of the line height with y up.
    const float line = BakePixelHeight;
    const float fontScale = stbtt_ScaleForPixelHeight(&info, BakePixelHeight);
    atlas._metrics.ascent = static_cast<float>(ascent) * fontScale / line;
    const Vector2 texel(1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height));
    for (int i = 0; i < GlyphCount; ++i) {
        const stbtt_packedchar& c = packed[static_cast<std::size_t>(i)];
        FontMetrics::Glyph& g = atlas._metrics.ascii[static_cast<std::size_t>(i)];
        g.advance = c.xadvance / line;
        if (c.x1 <= c.x0 || c.y1 <= c.y0) continue;  // blank: advance only
        g.offset = Vector2(c.xoff, -c.yoff2) / line;
        g.size = Vector2(c.xoff2 - c.xoff, c.yoff2 - c.yoff) / line;
        g.uvMin = Vector2(c.x0, c.y1) * texel;
        g.uvMax = Vector2(c.x1, c.y0) * texel;
    }

    // The fallback: an outlined box the size of a capital, drawn by hand into the reserved rows.
    {
        const int boxWidth = static_cast<int>(line * 0.5f), boxHeight = static_cast<int>(line * 0.72f);
        const int stroke = static_cast<int>(line * 0.08f);
        const int left = Padding, top = height - BoxRows + (BoxRows - boxHeight) / 2;
        for (int y = 0; y < boxHeight; ++y)
            for (int x = 0; x < boxWidth; ++x) {
                const bool edge = x < stroke || y < stroke || x >= boxWidth - stroke || y >= boxHeight - stroke;
                if (edge) pixels[static_cast<std::size_t>(top + y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(left + x)] = 255;
            }
        FontMetrics::Glyph& box = atlas._metrics.fallback;
        const float margin = line * 0.06f;
        box.offset = Vector2(margin, 0) / line;
        box.size = Vector2(static_cast<float>(boxWidth), static_cast<float>(boxHeight)) / line;
        box.advance = (static_cast<float>(boxWidth) + 2 * margin) / line;
        box.uvMin = Vector2(static_cast<float>(left), static_cast<float>(top + boxHeight)) * texel;
        box.uvMax = Vector2(static_cast<float>(left + boxWidth), static_cast<float>(top)) * texel;
    }

    atlas._width = width;
    atlas._height = height;
    atlas._pixels = std::move(pixels);
    Log::Debug("font {} baked into a {}x{} atlas", fontPath, width, height);
    return atlas;
}

}  // namespace bc
