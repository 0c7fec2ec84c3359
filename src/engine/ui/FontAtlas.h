#pragma once
// The one font labels are drawn with: printable ASCII and a fallback box, baked once into a
// single-channel coverage bitmap. Baking waits until something first asks for glyphs, so a
// headless run that draws nothing never reads the font file. The bitmap is wanted only by the
// GPU: once a renderer has taken it into a texture, the process keeps just the metrics.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/FontMetrics.h"

namespace bc {

class FontAtlas {
public:
    // Line height the glyphs are baked at, in atlas pixels: large enough to stay clean when
    // scaled to anything from small captions to big headings, with mipmaps for the small end.
    static constexpr float BakePixelHeight = 64.0f;
    // Empty space around every glyph so linear filtering and the smaller mip levels never
    // sample a neighbour.
    static constexpr int Padding = 4;
    static const char* DefaultFontPath();

    // The process-wide atlas of the default font, baked on the first call (thread-safe). A
    // font that cannot be read is logged once; the atlas then stays empty and text draws
    // nothing. Its pixels() are always empty: a renderer takes them with TakeDefaultPixels.
    static const FontAtlas& Default();
    // The default atlas's bitmap, for a renderer to upload and drop: the one baked with
    // Default() the first time, baked afresh for every later caller (another renderer in the
    // same process). Empty when the font did not load. Thread-safe.
    static std::vector<std::uint8_t> TakeDefaultPixels();

    // Bakes a font file; on failure logs why and answers an empty atlas.
    static FontAtlas Bake(const std::string& fontPath);

    bool loaded() const { return _width > 0; }
    const FontMetrics& metrics() const { return _metrics; }
    int width() const { return _width; }
    int height() const { return _height; }
    // Coverage 0..255, tightly packed rows, top row first (texture coordinate v = 0).
    const std::vector<std::uint8_t>& pixels() const { return _pixels; }

private:
    FontMetrics _metrics;
    int _width = 0, _height = 0;
    std::vector<std::uint8_t> _pixels;
};

}  // namespace bc
