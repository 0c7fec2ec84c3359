/*
 * Generates the unit primitives as flat-shaded triangle lists and works out how much of a list is
 * needed above a height. Build picks a generator, which hands corners to AddQuad or AddTriangle;
 * these set normal and winding, so a generator may list corners in either direction. TailTops
 * turns a finished mesh into a table, and VerticesReaching searches that table for a vertex count.
 */
#include "engine/render/gl/PrimitiveMesh.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <glm/geometric.hpp>

namespace bc {
namespace {

constexpr float Pi = 3.14159265358979f;

// Appends one flat triangle. The primitives are convex around the origin, so a triangle whose
// normal points inwards is simply flipped: the winding rule then holds by construction.
void AddTriangle(std::vector<MeshVertex>& out, Vector3 a, Vector3 b, Vector3 c, Vector3 outward)
{
    Vector3 n = glm::cross(b - a, c - a);
    const float length = glm::length(n);
    // Tested before the division, which would turn a zero length into NaN normals.
    if (length < 1e-9f) return;  // pole slivers of the sphere
    n /= length;
    // Only the sign counts, so outward need not have unit length. The plane's first triangle has
    // the cross product (0, -1, 0) against +y, so b and c are swapped.
    if (glm::dot(n, outward) < 0) {
        std::swap(b, c);
        n = -n;
    }
    out.push_back({a, n});
    out.push_back({b, n});
    out.push_back({c, n});
}

// The corners must follow the outline in order, since the quad is split along a to c; listed
// crosswise, the two halves would overlap.
void AddQuad(std::vector<MeshVertex>& out, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward)
{
    AddTriangle(out, a, b, c, outward);
    AddTriangle(out, a, c, d, outward);
}

std::vector<MeshVertex> Box()
{
    std::vector<MeshVertex> out;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            Vector3 n(0), u(0), v(0);
            n[axis] = side;
            u[(axis + 1) % 3] = 0.5f;
            // u and v span the face along the other two axes, wrapping round: for axis 2, u is x
            // and v is y.
            v[(axis + 2) % 3] = 0.5f;
            const Vector3 c = n * 0.5f;
            AddQuad(out, c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
    }
    return out;
}

// i may equal segments: the angle is then a full turn, which closes the last facet onto the first,
// up to rounding.
Vector3 Ring(int i, int segments, float radius, float y)
{
    const float a = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(segments);
    return {radius * std::cos(a), y, radius * std::sin(a)};
}

std::vector<MeshVertex> Cylinder(int segments)
{
    std::vector<MeshVertex> out;
    const Vector3 top(0, 0.5f, 0), bottom(0, -0.5f, 0);
    for (int i = 0; i < segments; ++i) {
        const Vector3 b0 = Ring(i, segments, 0.5f, -0.5f), b1 = Ring(i + 1, segments, 0.5f, -0.5f);
        const Vector3 t0 = Ring(i, segments, 0.5f, 0.5f), t1 = Ring(i + 1, segments, 0.5f, 0.5f);
        // Subtracting bottom cancels the height (-0.5 + 0.5 = 0), leaving a direction straight out
        // from the axis.
        const Vector3 sideOut = (b0 + b1) * 0.5f - bottom;
        AddQuad(out, b0, b1, t1, t0, sideOut);
        AddTriangle(out, top, t0, t1, Vector3(0, 1, 0));
        AddTriangle(out, bottom, b0, b1, Vector3(0, -1, 0));
    }
    return out;
}

std::vector<MeshVertex> Sphere(int segments, int rings)
{
    std::vector<MeshVertex> out;
    auto point = [segments, rings](int segment, int ring) {
        const float polar = Pi * static_cast<float>(ring) / static_cast<float>(rings);
        return Ring(segment, segments, 0.5f * std::sin(polar), 0.5f * std::cos(polar));
    };
    // Rings must stay the outer loop, from the top down: VerticesReaching can only drop triangles
    // from the end of the list.
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const Vector3 a = point(s, r), b = point(s + 1, r), c = point(s + 1, r + 1), d = point(s, r + 1);
            const Vector3 centre = (a + b + c + d) * 0.25f;
            // At the poles two corners coincide; AddTriangle drops the empty half.
            AddQuad(out, a, b, c, d, centre);
        }
    }
    return out;
}

std::vector<MeshVertex> Plane()
{
    std::vector<MeshVertex> out;
    AddQuad(out, {-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, Vector3(0, 1, 0));
    return out;
}

}  // namespace

std::vector<MeshVertex> PrimitiveMesh::Build(MeshKind kind, MeshDetail detail)
{
    const bool low = detail == MeshDetail::Low;
    switch (kind) {
    case MeshKind::Box: return Box();
    case MeshKind::Cylinder: return Cylinder(low ? LowRoundSegments : RoundSegments);
    case MeshKind::Plane: return Plane();
    case MeshKind::Sphere: return Sphere(low ? LowRoundSegments : RoundSegments, low ? LowSphereRings : SphereRings);
    }
    return {};
}

std::vector<float> PrimitiveMesh::TailTops(const std::vector<MeshVertex>& mesh)
{
    std::vector<float> tops(mesh.size() / 3);
    float top = -std::numeric_limits<float>::infinity();
    // Walks backwards with a running maximum: triangles whose own tops are 0.5, 0.2 and 0.3 give
    // 0.5, 0.3, 0.3.
    for (std::size_t i = tops.size(); i-- > 0;) {
        for (std::size_t k = 0; k < 3; ++k) top = std::max(top, mesh[i * 3 + k].position.y);
        tops[i] = top;
    }
    return tops;
}

int PrimitiveMesh::VerticesReaching(const std::vector<float>& tailTops, float localY)
{
    // The first triangle from which on everything lies below.
    const auto below = std::partition_point(tailTops.begin(), tailTops.end(), [localY](float top) { return top >= localY; });
    return static_cast<int>(below - tailTops.begin()) * 3;
}

}  // namespace bc
