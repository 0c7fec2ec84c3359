#pragma once
// A label: a line (or lines, split at '\n') of text drawn from the built-in font atlas, laid out
// inside the element's rect. Rich text takes `<size=N>` ... `</size>` to set the size of a run
// in reference units; any other tag is shown as written.
#include <string>
#include <vector>

#include "engine/ui/TextLayout.h"
#include "engine/ui/UIElement.h"

namespace bc {

class FontAtlas;

class Text final : public UIElement {
public:
    using Alignment = TextAlignment;

    Text() = default;
    explicit Text(std::string value) : _text(std::move(value)) {}

    const Text* AsText() const override { return this; }

    const std::string& text() const { return _text; }
    void SetText(std::string value)
    {
        if (value == _text) return;
        _text = std::move(value);
        _layoutValid = false;
    }

    // Height of a line in the canvas's reference units.
    float fontSize = 48.0f;
    Color color{1, 1, 1, 1};
    Alignment alignment = Alignment::Center;
    bool richText = true;
    // Labels let presses through to what lies below them unless told otherwise.
    bool raycastTarget = false;

    bool WantsPointer() const override { return raycastTarget; }

    // The glyph quads of this label laid out in `rect` (pixels) at `scale` pixels per reference
    // unit, from the default font (baked on first use). Kept until the text, a layout field,
    // the rect or the scale changes, because the frame collector asks every frame. The
    // reference stays valid until the next call or SetText.
    const std::vector<GlyphQuad>& Glyphs(const Rect& rect, float scale) const;
    // The same from a given atlas; tests use it with a font of their own.
    const std::vector<GlyphQuad>& Glyphs(const Rect& rect, float scale, const FontAtlas& font) const;

private:
    std::string _text;

    // Layout cache: the inputs it was built from, and its result.
    mutable std::vector<GlyphQuad> _glyphs;
    mutable bool _layoutValid = false;
    mutable const FontAtlas* _layoutFont = nullptr;
    mutable Rect _layoutRect;
    mutable float _layoutScale = 0, _layoutFontSize = 0;
    mutable Alignment _layoutAlignment = Alignment::Center;
    mutable bool _layoutRichText = true;
};

}  // namespace bc
