/*
 * Finds the pixel bounds and nearest depth of a transformed box. The first loop puts all eight
 * corners into clip space and measures each against the near plane. The second feeds `include` the
 * corners on the drawn side and the points where edges cross the plane. The flags set there then
 * choose the reach.
 */
#include "engine/render/ScreenBox.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bc {

ScreenBox ProjectBox(const Matrix4& toClip, const Vector3& low, const Vector3& high, Vector2Int windowSize)
{
    ScreenBox box;
    Vector4 corners[8];
    float nearSide[8];
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of `corner` pick the high side of x, y and z: corner 5 (binary 101) is high x,
        // low y, high z.
        corners[corner] = toClip * Vector4(corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y, corner & 4 ? high.z : low.z, 1.0f);
        nearSide[corner] = corners[corner].z + corners[corner].w;
        if (!std::isfinite(nearSide[corner])) return box;
    }
    box.low = Vector2(std::numeric_limits<float>::max());
    box.high = Vector2(std::numeric_limits<float>::lowest());
    box.nearestDepth = std::numeric_limits<float>::infinity();
    bool any = false, lost = false;
    const auto include = [&](const Vector4& clip, float depth) {
        // Not finite fails this too.
        if (!(clip.w > 1e-6f)) {
            lost = true;
            return;
        }
        any = true;
        for (int axis = 0; axis < 2; ++axis) {
            const float pixel = (clip[axis] / clip.w + 1.0f) * 0.5f * static_cast<float>(windowSize[axis]);
            box.low[axis] = std::min(box.low[axis], pixel);
            box.high[axis] = std::max(box.high[axis], pixel);
        }
        box.nearestDepth = std::min(box.nearestDepth, depth);
    };
    for (int corner = 0; corner < 8; ++corner) {
        if (nearSide[corner] >= 0) include(corners[corner], (corners[corner].z / corners[corner].w) * 0.5f + 0.5f);
        // The three edges that leave this corner towards a higher one.
        for (int bit = 1; bit < 8; bit <<= 1) {
            if (corner & bit) continue;
            const int other = corner | bit;
            if ((nearSide[corner] >= 0) == (nearSide[other] >= 0)) continue;
            // The signs differ, so the divisor is never zero: 3 and -1 give t = 0.75, where z + w
            // is 0.
            const float t = nearSide[corner] / (nearSide[corner] - nearSide[other]);
            include(corners[corner] + (corners[other] - corners[corner]) * t, 0.0f);
        }
    }
    if (lost) {
        box.reach = ScreenBox::Reach::Unknown;
    } else if (!any) {
        box.reach = ScreenBox::Reach::Nothing;
    } else {
        // One infinity or NaN among the five makes the sum non-finite, so a single test covers
        // them.
        const bool finite = std::isfinite(box.low.x + box.low.y + box.high.x + box.high.y + box.nearestDepth);
        box.reach = finite ? ScreenBox::Reach::Bounds : ScreenBox::Reach::Unknown;
    }
    return box;
}

}  // namespace bc
