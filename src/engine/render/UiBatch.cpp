/*
 * Turns each visible UI item into two triangles and extends the last run, or opens a new one when
 * the shape changes. Skipped items are rejected before the run is touched, which is why they
 * cannot split one.
 */
#include "engine/render/UiBatch.h"

#include <algorithm>

namespace bc {

void UiBatch::Build(const std::vector<UiDrawItem>& items)
{
    _vertices.clear();
    _vertices.reserve(items.size() * 6);
    _runs.clear();
    _glyphs = false;
    for (const UiDrawItem& ui : items) {
        // Written as a negated comparison so that a NaN size is skipped too.
        if (ui.color.a <= 0 || !(ui.size.x > 0) || !(ui.size.y > 0)) continue;
        const float fill = std::clamp(ui.fill, 0.0f, 1.0f);
        if (fill <= 0) continue;
        const float width = ui.size.x * fill;
        const Vector2 half = ui.size * 0.5f;
        const float alpha = std::min(ui.color.a, 1.0f);
        const bool glyph = ui.shape == UiShape::Glyph;
        _glyphs |= glyph;
        if (_runs.empty() || _runs.back().shape != ui.shape)
            _runs.push_back({ui.shape, static_cast<int>(_vertices.size()), 0});
        _runs.back().count += 6;
        // Glyphs keep the item's corner coordinates; shapes get their position from the centre
        // of the whole rect.
        const Vector2 uvLow = glyph ? ui.uvMin : -half;
        // A rect 200 wide filled to 0.25 is drawn 50 wide, with u going from -100 to -50; `half`
        // still describes the full rect.
        const Vector2 uvHigh = glyph ? ui.uvMax : Vector2(-half.x + width, half.y);
        const auto corner = [&](float fx, float fy) {
            _vertices.push_back({ui.min.x + width * fx, ui.min.y + ui.size.y * fy, uvLow.x + (uvHigh.x - uvLow.x) * fx,
                                 uvLow.y + (uvHigh.y - uvLow.y) * fy, ui.color.r, ui.color.g, ui.color.b, alpha, half.x,
                                 half.y, ui.cornerRadius});
        };
        corner(0, 0), corner(1, 0), corner(1, 1);
        corner(0, 0), corner(1, 1), corner(0, 1);
    }
}

}  // namespace bc
