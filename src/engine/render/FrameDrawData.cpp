/*
 * Compares and copies frames so that a caller can tell whether a new one would show a different
 * picture. LooksLike joins a scene half and a UI half, and the scene half is the setting plus the
 * items. Matrices and screen rects are compared with a tolerance, everything else exactly. The
 * menu flag takes no part in comparing or copying.
 */
#include "engine/render/FrameDrawData.h"

#include <algorithm>
#include <cmath>

namespace bc {
namespace {

// World-space matrices: a ten-thousandth of their size (a tenth of a millimetre for a part a
// metre across) is far below a pixel at any distance the camera keeps.
constexpr float MatrixTolerance = 1e-4f;
// Screen-space rects, in pixels.
constexpr float PixelTolerance = 0.01f;

// The tolerance grows with `a` but never drops below its value at 1: with 1e-4, an entry of 50 may
// differ by 0.005 and one of 0.2 by 0.0001. NaN is near nothing, so it counts as a change.
bool Near(float a, float b, float tolerance) { return std::abs(a - b) <= tolerance * std::max(1.0f, std::abs(a)); }

bool Near(const Matrix4& a, const Matrix4& b)
{
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!Near(a[c][r], b[c][r], MatrixTolerance)) return false;
    return true;
}

bool Near(const Vector2& a, const Vector2& b) { return std::abs(a.x - b.x) <= PixelTolerance && std::abs(a.y - b.y) <= PixelTolerance; }

bool Same(const UiDrawItem& a, const UiDrawItem& b)
{
    return a.shape == b.shape && a.color == b.color && a.fill == b.fill && a.cornerRadius == b.cornerRadius &&
           Near(a.min, b.min) && Near(a.size, b.size) && a.uvMin == b.uvMin && a.uvMax == b.uvMax;
}

}  // namespace

bool DrawItem::LooksLike(const DrawItem& other) const
{
    return mesh == other.mesh && color == other.color && hiddenBelow == other.hiddenBelow && Near(model, other.model);
}

bool FrameDrawData::SettingLooksLike(const FrameDrawData& other) const
{
    return Near(view, other.view) && Near(projection, other.projection) && lightDirection == other.lightDirection &&
           lightColor == other.lightColor && lightIntensity == other.lightIntensity && ambient == other.ambient &&
           clearColor == other.clearColor;
}

// Must list the same fields as SettingLooksLike; one compared but not copied would keep the two
// frames looking different after the copy.
void FrameDrawData::TakeSetting(const FrameDrawData& other)
{
    view = other.view;
    projection = other.projection;
    lightDirection = other.lightDirection;
    lightColor = other.lightColor;
    lightIntensity = other.lightIntensity;
    ambient = other.ambient;
    clearColor = other.clearColor;
}

void FrameDrawData::TakeScene(const FrameDrawData& other)
{
    TakeSetting(other);
    items = other.items;
}

bool FrameDrawData::LooksLike(const FrameDrawData& other) const { return SceneLooksLike(other) && UiLooksLike(other); }

bool FrameDrawData::SceneLooksLike(const FrameDrawData& other) const
{
    // With both ends given, lists of different length are unequal. Items are matched by position,
    // so the same items in another order count as a change.
    return SettingLooksLike(other) && std::equal(items.begin(), items.end(), other.items.begin(), other.items.end(),
                                                 [](const DrawItem& a, const DrawItem& b) { return a.LooksLike(b); });
}

bool FrameDrawData::UiLooksLike(const FrameDrawData& other) const
{
    return std::equal(uiItems.begin(), uiItems.end(), other.uiItems.begin(), other.uiItems.end(),
                      [](const UiDrawItem& a, const UiDrawItem& b) { return Same(a, b); });
}

}  // namespace bc
