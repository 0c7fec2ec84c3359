#pragma once
// What text layout needs to know of a font, with no GL and no font file behind it: every
// length is a fraction of the line height, so one set of numbers serves every font size.
#include <array>

#include "engine/math/Math.h"

namespace bc {

struct FontMetrics {
    // One glyph, relative to the pen on the baseline, y up. `uvMin` is the atlas coordinate at
    // the glyph box's bottom-left corner, `uvMax` at its top-right.
    struct Glyph {
        Vector2 offset{0, 0};
        Vector2 size{0, 0};  // zero for a blank (space): it only advances the pen
        float advance = 0;
        Vector2 uvMin{0, 0};
        Vector2 uvMax{0, 0};
    };

    static constexpr char32_t FirstCode = 32;  // ' '
    static constexpr char32_t LastCode = 126;  // '~'

    // Distance from the top of a line down to its baseline.
    float ascent = 0.8f;
    std::array<Glyph, LastCode - FirstCode + 1> ascii{};
    // Drawn for any code point outside the printable ASCII range.
    Glyph fallback;

    const Glyph& Find(char32_t code) const
    {
        return code >= FirstCode && code <= LastCode ? ascii[code - FirstCode] : fallback;
    }
};

}  // namespace bc
