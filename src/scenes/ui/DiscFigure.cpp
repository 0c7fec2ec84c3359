/*
 * Records each disc's unscaled offset and size, then derives its placement from them whenever the
 * transform's rotation or scale changes.
 */
#include "scenes/ui/DiscFigure.h"

namespace bc {

void DiscFigure::AddDisc(Image* disc, Vector2 offset)
{
    if (!disc) return;
    // The size is read before Place scales it, so repeated scaling does not compound.
    _discs.push_back({disc, offset, disc->rectTransform.sizeDelta});
    _placed = false;
    Place();
}

void DiscFigure::AddRow(const std::vector<Image*>& discs, float length)
{
    const float last = discs.size() > 1 ? static_cast<float>(discs.size() - 1) : 1.0f;
    for (std::size_t i = 0; i < discs.size(); ++i) AddDisc(discs[i], {length * static_cast<float>(i) / last, 0.0f});
}

void DiscFigure::Place()
{
    const Quaternion rotation = transform().rotation();
    const Vector3 scale = transform().localScale();
    if (_placed && rotation == _placedRotation && scale == _placedScale) return;
    _placed = true;
    _placedRotation = rotation;
    _placedScale = scale;
    for (const Disc& disc : _discs) {
        Image* image = disc.image.Get();
        if (!image) continue;
        // Scaled before turning, so uneven scale follows the figure's own axes: {10, 0} at scale
        // {2, 1}, turned 90 degrees about z, lands at {0, 20}.
        const Vector3 offset = rotation * Vector3(disc.offset.x * scale.x, disc.offset.y * scale.y, 0.0f);
        image->rectTransform.anchoredPosition = {offset.x, offset.y};
        image->rectTransform.sizeDelta = disc.size * Vector2(scale.x, scale.y);
    }
}

}  // namespace bc
