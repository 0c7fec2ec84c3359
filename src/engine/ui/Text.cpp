/*
 * Serves a label's glyph quads from a one-entry cache, rebuilding them through TextLayout when an
 * input differs.
 */
#include "engine/ui/Text.h"

#include "engine/ui/FontAtlas.h"

namespace bc {

const std::vector<GlyphQuad>& Text::Glyphs(const Rect& rect, float scale) const
{
    // An empty label never needs the font, so it does not trigger the bake.
    if (_text.empty()) {
        // The cache keys can stay untouched: later text arrives through SetText, which invalidates
        // the layout.
        _glyphs.clear();
        return _glyphs;
    }
    return Glyphs(rect, scale, FontAtlas::Default());
}

const std::vector<GlyphQuad>& Text::Glyphs(const Rect& rect, float scale, const FontAtlas& font) const
{
    // The public layout fields can change without notice, so each is compared here; a text change
    // shows only through _layoutValid.
    if (_layoutValid && _layoutFont == &font && _layoutRect == rect && _layoutScale == scale && _layoutFontSize == fontSize &&
        _layoutAlignment == alignment && _layoutRichText == richText)
        return _glyphs;
    if (font.loaded()) TextLayout::Build({_text, rect, scale, fontSize, alignment, richText}, font.metrics(), _glyphs);
    else _glyphs.clear();
    _layoutValid = true;
    _layoutFont = &font;
    _layoutRect = rect;
    _layoutScale = scale;
    _layoutFontSize = fontSize;
    _layoutAlignment = alignment;
    _layoutRichText = richText;
    return _glyphs;
}

}  // namespace bc
