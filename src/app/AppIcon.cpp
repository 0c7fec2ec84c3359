/*
 * Draws a square RGBA icon in software: the first cabin in the content becomes a list of flat
 * shapes, which are scaled, centred on a rounded tile and sampled 16 times per pixel. Render fills
 * the caller's buffer, and Write passes such a buffer on to the PNG writer. The shape tests answer
 * only inside or outside, so smooth edges come from averaging the samples.
 */
#include "app/AppIcon.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Screenshot.h"
#include "scenes/GameContent.h"
#include "scenes/ui/PartIconPainter.h"
#include "scenes/ui/UiKit.h"

namespace bc {
namespace {

// Share of the tile's side the cabin's drawing spans at most, and the tile's corner radius.
constexpr float CabinShare = 0.78f;
// Together the two shares keep the drawing inside the tile: at side 256 a square drawing's corner
// lies 28.16 from both edges, 23.04 short of the rounding's centre on each axis, and 2 * 23.04² =
// 1062 is below 51.2² = 2621.
constexpr float TileCorner = 0.2f;
// Samples per pixel side: enough for smooth edges on shapes this large.
constexpr int Samples = 4;

bool InRoundedRect(Vector2 p, const Rect& rect, float radius)
{
    if (!rect.Contains(p)) return false;
    // Shrinking by the radius leaves the corner centres as lo and hi, so only points in a corner
    // differ from `nearest` on both axes. The radius must stay within half the shorter side, or lo
    // passes hi and the clamp has no valid range.
    const Vector2 lo = rect.min + Vector2(radius), hi = rect.max() - Vector2(radius);
    const Vector2 nearest = glm::clamp(p, lo, hi);
    const Vector2 d = p - nearest;
    return glm::dot(d, d) <= radius * radius;
}

bool Covers(const PartIconPainter::Piece& piece, Vector2 p)
{
    const Rect& r = piece.rect;
    switch (piece.shape) {
    case Image::Shape::Rect: return r.Contains(p);
    // As the menu rounds them: a share of the shorter side.
    case Image::Shape::RoundedRect: return InRoundedRect(p, r, 0.12f * std::min(r.size.x, r.size.y));
    case Image::Shape::Ellipse: {
        const Vector2 half = r.size * 0.5f;
        // Scales the ellipse to a unit circle; the floor avoids dividing by zero for a flat one.
        const Vector2 q = (p - (r.min + half)) / glm::max(half, Vector2(1e-6f));
        return glm::dot(q, q) <= 1.0f;
    }
    }
    return false;
}

// `color` over `pixel`, both straight (not premultiplied) alpha, by `coverage`.
void Blend(float* pixel, const Color& color, float coverage)
{
    const float a = color.a * coverage;
    const float out = a + pixel[3] * (1 - a);
    // Nothing visible on either side: leaving here avoids dividing by zero below.
    if (out <= 0) return;
    const float src[3] = {color.r, color.g, color.b};
    for (int c = 0; c < 3; ++c) pixel[c] = (src[c] * a + pixel[c] * pixel[3] * (1 - a)) / out;
    pixel[3] = out;
}

const PartTemplate* CabinTemplate(const GameContent& content)
{
    // The two lists are matched by index, so the search ends with the shorter one. The pointer
    // returned points into `content`.
    for (std::size_t i = 0; i < content.parts.size() && i < content.partTemplates.size(); ++i)
        if (content.parts[i].Type() == PartType::Cabin) return &content.partTemplates[i];
    return nullptr;
}

}  // namespace

bool AppIcon::Render(const GameContent& content, int size, std::vector<std::uint8_t>& rgba, std::string& error)
{
    const PartTemplate* cabin = CabinTemplate(content);
    const std::vector<PartIconPainter::Piece> pieces =
        cabin ? PartIconPainter::Project(*cabin) : std::vector<PartIconPainter::Piece>{};
    if (pieces.empty()) {
        error = "the content has no cabin to draw the icon from";
        return false;
    }
    // The drawing in icon pixels, y up, centred on the tile.
    Vector2 lo = pieces.front().rect.min, hi = pieces.front().rect.max();
    for (const auto& piece : pieces) {
        lo = glm::min(lo, piece.rect.min);
        hi = glm::max(hi, piece.rect.max());
    }
    const float side = static_cast<float>(size);
    const Vector2 extent = glm::max(hi - lo, Vector2(1e-3f));
    const float scale = side * CabinShare / std::max(extent.x, extent.y);
    // Moves the middle of the scaled bounding box to the middle of the tile. Positions need scale
    // and offset, sizes only the scale.
    const Vector2 offset = Vector2(side * 0.5f) - (lo + hi) * 0.5f * scale;
    std::vector<PartIconPainter::Piece> placed = pieces;
    for (auto& piece : placed) piece.rect = {piece.rect.min * scale + offset, piece.rect.size * scale};
    const Rect tile{{0, 0}, {side, side}};

    rgba.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 0);
    const float step = 1.0f / Samples, weight = 1.0f / (Samples * Samples);
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            float pixel[4] = {0, 0, 0, 0};
            // Each sample blends the tile and then every piece in drawing order; the pixel is
            // the average of its samples.
            for (int sy = 0; sy < Samples; ++sy) {
                for (int sx = 0; sx < Samples; ++sx) {
                    // Samples sit at the centres of a 4 by 4 grid. Rows count down while y counts
                    // up, so row 0 of a 256 icon starts at y = 255.875.
                    const Vector2 p(static_cast<float>(column) + (static_cast<float>(sx) + 0.5f) * step,
                                    side - static_cast<float>(row) - (static_cast<float>(sy) + 0.5f) * step);
                    float sample[4] = {0, 0, 0, 0};
                    if (InRoundedRect(p, tile, side * TileCorner)) Blend(sample, Palette::Primary, 1);
                    for (const auto& piece : placed)
                        if (Covers(piece, p)) Blend(sample, piece.color, 1);
                    // Colour is summed weighted by alpha, then divided back below. With 8 of 16
                    // samples opaque, alpha is 0.5 and the colour stays whole; a plain average
                    // would darken the edge.
                    for (int c = 0; c < 3; ++c) pixel[c] += sample[c] * sample[3] * weight;
                    pixel[3] += sample[3] * weight;
                }
            }
            std::uint8_t* out = &rgba[(static_cast<std::size_t>(row) * static_cast<std::size_t>(size) +
                                       static_cast<std::size_t>(column)) * 4];
            for (int c = 0; c < 3; ++c) {
                const float straight = pixel[3] > 0 ? pixel[c] / pixel[3] : 0;
                out[c] = static_cast<std::uint8_t>(std::lround(std::clamp(straight, 0.0f, 1.0f) * 255));
            }
            out[3] = static_cast<std::uint8_t>(std::lround(std::clamp(pixel[3], 0.0f, 1.0f) * 255));
        }
    }
    return true;
}

bool AppIcon::Write(const GameContent& content, const std::string& path, std::string& error)
{
    std::vector<std::uint8_t> rgba;
    return Render(content, Size, rgba, error) && Screenshot::WritePng(path, rgba, Size, Size, error);
}

}  // namespace bc
