#pragma once
// Text layout as a pure function: from a string, the rect it sits in and the font's metrics to
// the glyph quads that show it. No GL and no font file, so it is tested on its own and cached
// by Text while its inputs stay the same.
#include <string_view>
#include <vector>

#include "engine/ui/FontMetrics.h"
#include "engine/ui/Rect.h"

namespace bc {

enum class TextAlignment { Left, Center, Right };

// A glyph on screen: its box in pixels (origin bottom-left, y up) and the atlas coordinates at
// the box's bottom-left (`uvMin`) and top-right (`uvMax`) corners.
struct GlyphQuad {
    Vector2 min{0, 0};
    Vector2 size{0, 0};
    Vector2 uvMin{0, 0};
    Vector2 uvMax{0, 0};
};

class TextLayout {
public:
    // A `<size=N>` larger than this (reference units) is held at it, so no run can overflow
    // float arithmetic into infinite or NaN quads.
    static constexpr float MaxSize = 10000.0f;

    struct Input {
        std::string_view text;
        Rect rect;
        float scale = 1.0f;     // pixels per reference unit (the canvas scale factor)
        float fontSize = 48.0f;  // line height in reference units
        TextAlignment alignment = TextAlignment::Center;
        bool richText = true;
    };

    // Lines split at '\n' stack downwards as a block centred vertically in the rect; each line
    // is aligned on its own. A line is as tall as its largest run. Blanks advance the pen but
    // make no quad; every code point outside printable ASCII shows as the font's fallback box.
    // With rich text, `<size=N>`…`</size>` (N a plain decimal number of reference units) sets
    // the line height of a run, nesting; a tag left open runs to the end of the text; any other
    // tag, or a `</size>` with nothing to close, is shown as written. Replaces `out`.
    static void Build(const Input& input, const FontMetrics& font, std::vector<GlyphQuad>& out);
};

}  // namespace bc
