#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>

namespace bc {
namespace {

// The six planes of the view volume as (normal, distance), a point p inside when
// dot(normal, p) + distance >= 0 for all of them; taken from the rows of the view-projection
// matrix, which holds for perspective and orthographic projections alike.
using Planes = std::array<Vector4, 6>;

Planes FrustumPlanes(const Matrix4& m)
{
    const Vector4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vector4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vector4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vector4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    Planes planes{row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (Vector4& p : planes) {
        const float length = glm::length(Vector3(p));
        if (length > 0) p /= length;
    }
    return planes;
}

bool OutsideAny(const Planes& planes, const Vector3& centre, float radius)
{
    for (const Vector4& p : planes)
        if (glm::dot(Vector3(p), centre) + p.w < -radius) return true;
    return false;
}

// Row `row` of m times (p, 1), summed in the order glm's matrix-vector product sums it, so a key
// taken this way equals the one the full product gives at a quarter of the work.
float RowTimesPoint(const Matrix4& m, int row, const Vector3& p)
{
    return (m[0][row] * p.x + m[1][row] * p.y) + (m[2][row] * p.z + m[3][row]);
}

bool Round(MeshKind mesh) { return mesh == MeshKind::Sphere || mesh == MeshKind::Cylinder; }

}  // namespace

float RenderQueue::BoundingRadius(MeshKind mesh)
{
    switch (mesh) {
    case MeshKind::Box: return 0.8660254f;       // half the diagonal of the unit cube
    case MeshKind::Cylinder: return 0.7071068f;  // from the centre to a rim
    case MeshKind::Plane: return 0.7071068f;     // half the diagonal of the unit square
    case MeshKind::Sphere: return 0.5f;
    }
    return 0.8660254f;
}

void RenderQueue::Build(const FrameDrawData& frame, float viewportHeight)
{
    _opaqueKeyed.clear();
    _translucentKeyed.clear();
    _culled = 0;
    const Matrix4 viewProjection = frame.projection * frame.view;
    const Planes planes = FrustumPlanes(viewProjection);
    // Pixels per world unit at clip w = 1: a size in view divided by w gives its height on screen.
    const float pixelsPerUnit = std::abs(frame.projection[1][1]) * 0.5f * viewportHeight;
    for (std::size_t i = 0; i < frame.items.size(); ++i) {
        const DrawItem& item = frame.items[i];
        if (!(item.color.a > 0.0f)) continue;  // draws nothing
        const Vector3 centre(item.model[3]);
        // The square root is monotonic: one of the largest square is the largest length.
        const Vector3 x(item.model[0]), y(item.model[1]), z(item.model[2]);
        const float scale = std::sqrt(std::max({glm::dot(x, x), glm::dot(y, y), glm::dot(z, z)}));
        const float radius = BoundingRadius(item.mesh) * scale;
        // Not finite: leave it to the renderer, which skips what it cannot draw.
        if (std::isfinite(radius) && OutsideAny(planes, centre, radius)) {
            ++_culled;
            continue;
        }
        QueuedDraw draw{static_cast<std::uint32_t>(i), MeshDetail::Full};
        const float w = RowTimesPoint(viewProjection, 3, centre);
        if (Round(item.mesh) && w > 0 && 2.0f * radius * pixelsPerUnit / w < LowDetailBelowPixels) draw.detail = MeshDetail::Low;
        // +z is forward in view space, so a larger z is farther away.
        const float depth = RowTimesPoint(frame.view, 2, centre);
        (item.color.a < 1.0f ? _translucentKeyed : _opaqueKeyed).push_back({depth, draw});
    }
    // Stable, so items at the same depth keep the order they were given in.
    std::stable_sort(_opaqueKeyed.begin(), _opaqueKeyed.end(), [](const Keyed& a, const Keyed& b) { return a.depth < b.depth; });
    std::stable_sort(_translucentKeyed.begin(), _translucentKeyed.end(),
                     [](const Keyed& a, const Keyed& b) { return a.depth > b.depth; });
    _opaque.clear();
    _translucent.clear();
    for (const Keyed& k : _opaqueKeyed) _opaque.push_back(k.draw);
    for (const Keyed& k : _translucentKeyed) _translucent.push_back(k.draw);
}

}  // namespace bc
