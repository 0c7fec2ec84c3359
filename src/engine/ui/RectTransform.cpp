/*
 * Turns anchors and scaled offsets into a pixel rect placed by its pivot.
 */
#include "engine/ui/RectTransform.h"

#include <glm/common.hpp>

namespace bc {

Rect RectTransform::Layout(const Rect& parent, float scale) const
{
    const Vector2 anchorLow = parent.min + parent.size * anchorMin;
    const Vector2 anchorSpan = parent.size * (anchorMax - anchorMin);
    // Parent width 200, anchors 0 to 1, sizeDelta -20 at scale 2 give width 160.
    const Vector2 size = glm::max(anchorSpan + sizeDelta * scale, Vector2(0, 0));
    const Vector2 pivotAt = anchorLow + anchorSpan * pivot + anchoredPosition * scale;
    return {pivotAt - size * pivot, size};
}

}  // namespace bc
