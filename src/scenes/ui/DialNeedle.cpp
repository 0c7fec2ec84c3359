/*
 * Spaces the discs evenly along the transform's world right.
 */
#include "scenes/ui/DialNeedle.h"

namespace bc {

void DialNeedle::SetDiscs(const std::vector<Image*>& discs, float length)
{
    _discs.assign(discs.begin(), discs.end());
    _length = length;
    Place();
}

void DialNeedle::Place()
{
    const Vector3 pointing = transform().right();
    const Vector2 direction{pointing.x, pointing.y};
    // At least 1, so a lone disc stays on the hub instead of dividing 0 by 0; four discs over 90
    // units sit at 0, 30, 60 and 90.
    const std::size_t last = _discs.size() > 1 ? _discs.size() - 1 : 1;
    for (std::size_t i = 0; i < _discs.size(); ++i)
        if (Image* disc = _discs[i].Get())
            disc->rectTransform.anchoredPosition = direction * (_length * static_cast<float>(i) / static_cast<float>(last));
}

}  // namespace bc
