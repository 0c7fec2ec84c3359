#pragma once
// A flat colour or a generated sprite: a plain, rounded or elliptic shape filling the rect,
// drawn by the renderer from its outline (no texture files). Fill amount shows only the left
// part of it (a progress bar), cutting the shape rather than squeezing it.
#include "engine/ui/UIElement.h"

namespace bc {

class Image : public UIElement {
public:
    Image() = default;
    explicit Image(Color c) : color(c) {}

    const Image* AsImage() const final { return this; }

    enum class Shape { Rect, RoundedRect, Ellipse };

    Color color{1, 1, 1, 1};
    Shape shape = Shape::Rect;
    // Corner radius of a RoundedRect in reference units; held within half the shorter side.
    float cornerRadius = 16.0f;
    bool raycastTarget = true;  // false lets presses fall through to whatever is below

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    float fillAmount() const { return _fillAmount; }
    // Kept within 0..1; NaN counts as empty so a bad ratio never draws garbage.
    void SetFillAmount(float amount);

    // Multiplied into the colour when drawn; a Button sets it to show its state.
    Color tint() const { return _tint; }
    void SetTint(Color c) { _tint = c; }
    Color drawColor() const { return {color.r * _tint.r, color.g * _tint.g, color.b * _tint.b, color.a * _tint.a}; }

    bool WantsPointer() const override { return raycastTarget; }

private:
    float _fillAmount = 1.0f;
    Color _tint{1, 1, 1, 1};
};

}  // namespace bc
