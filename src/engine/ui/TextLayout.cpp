#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace bc {
namespace {

constexpr char32_t Replacement = 0xFFFD;

struct Run {
    char32_t code;
    float pixels;  // line height this glyph is drawn at
};

struct Line {
    std::size_t first = 0, count = 0;
    float width = 0, height = 0;
};

// `<size=N>` at `at`: true with the tag's length and N when it is exactly that form.
bool ParseSizeOpen(std::string_view text, std::size_t at, std::size_t& length, float& size)
{
    constexpr std::string_view open = "<size=";
    if (text.substr(at, open.size()) != open) return false;
    const std::size_t start = at + open.size();
    const std::size_t close = text.find('>', start);
    if (close == std::string_view::npos) return false;
    const std::string_view number = text.substr(start, close - start);
    // Digits with at most one point: from_chars alone would also take signs, exponents,
    // "inf" and "nan", none of which a label means.
    int digits = 0, points = 0;
    for (char c : number) {
        if (c >= '0' && c <= '9') ++digits;
        else if (c == '.') ++points;
        else return false;
    }
    if (digits == 0 || points > 1) return false;
    float value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range) value = TextLayout::MaxSize;
    else if (error != std::errc() || end != number.data() + number.size()) return false;
    size = std::min(value, TextLayout::MaxSize);
    length = close + 1 - at;
    return true;
}

}  // namespace

void TextLayout::Build(const Input& input, const FontMetrics& font, std::vector<GlyphQuad>& out)
{
    out.clear();
    const float scale = std::isfinite(input.scale) && input.scale > 0 ? input.scale : 0.0f;
    const float basePixels = std::isfinite(input.fontSize) ? std::clamp(input.fontSize, 0.0f, MaxSize) * scale : 0.0f;
    if (input.text.empty()) return;

    // Pass 1: code points with the size each is drawn at, and the lines they fall into.
    std::vector<Run> runs;
    std::vector<Line> lines;
    runs.reserve(input.text.size());
    std::vector<float> sizes{basePixels};  // the stack of open <size> runs; the base never pops
    Line line;
    line.height = basePixels;
    bool lineHasGlyph = false;
    const auto endLine = [&] {
        line.count = runs.size() - line.first;
        lines.push_back(line);
        line = {};
        line.first = runs.size();
        line.height = sizes.back();
        lineHasGlyph = false;
    };
    const std::string_view text = input.text;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '<' && input.richText) {
            std::size_t length = 0;
            float size = 0;
            if (ParseSizeOpen(text, i, length, size)) {
                sizes.push_back(size * scale);
                if (!lineHasGlyph) line.height = sizes.back();
                i += length;
                continue;
            }
            if (text.substr(i, 7) == "</size>" && sizes.size() > 1) {
                sizes.pop_back();
                if (!lineHasGlyph) line.height = sizes.back();
                i += 7;
                continue;
            }
        }
        ++i;
        if (byte == '\n') {
            endLine();
            continue;
        }
        // A Windows line end is one break, not a break and a box.
        if (byte == '\r') continue;
        // One box per code point: a lead byte stands for the whole sequence, continuation
        // bytes (10xxxxxx) add nothing.
        if (byte >= 0x80 && byte < 0xC0) continue;
        char32_t code = byte >= 0x80 ? Replacement : byte;
        if (code == '\t') code = ' ';
        const float pixels = sizes.back();
        runs.push_back({code, pixels});
        line.width += font.Find(code).advance * pixels;
        line.height = lineHasGlyph ? std::max(line.height, pixels) : pixels;
        lineHasGlyph = true;
    }
    endLine();

    // Pass 2: place the block, then each line inside it.
    float blockHeight = 0;
    for (const Line& l : lines) blockHeight += l.height;
    const Rect& rect = input.rect;
    float lineTop = rect.min.y + (rect.size.y + blockHeight) * 0.5f;
    for (const Line& l : lines) {
        float x = rect.min.x;
        if (input.alignment == TextAlignment::Center) x += (rect.size.x - l.width) * 0.5f;
        else if (input.alignment == TextAlignment::Right) x += rect.size.x - l.width;
        // Whole pixels for the pen's start and the baseline keep glyph edges from smearing
        // differently on every line.
        x = std::round(x);
        const float baseline = std::round(lineTop - font.ascent * l.height);
        for (std::size_t r = l.first; r < l.first + l.count; ++r) {
            const Run& run = runs[r];
            const FontMetrics::Glyph& glyph = font.Find(run.code);
            const Vector2 size = glyph.size * run.pixels;
            if (size.x > 0 && size.y > 0)
                out.push_back({Vector2(x, baseline) + glyph.offset * run.pixels, size, glyph.uvMin, glyph.uvMax});
            x += glyph.advance * run.pixels;
        }
        lineTop -= l.height;
    }
}

}  // namespace bc
