#pragma once
// Triangle lists of the unit primitives, flat shaded: every triangle carries its own face
// normal, so vertices are not shared. Triangles are wound so that cross(b - a, c - a) points
// out of the solid (or along +y for the plane); in our left-handed view that is clockwise on
// screen for a face seen from outside, which is what the renderer culls by.
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/FrameDrawData.h"
#include "engine/render/RenderQueue.h"

namespace bc {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
};

class PrimitiveMesh {
public:
    // Facets around the round primitives: enough to read as round on a phone screen, few
    // enough to keep the flat-shaded low-poly look.
    static constexpr int RoundSegments = 24;
    static constexpr int SphereRings = 12;
    // For round primitives drawn small on screen, where the facets are a few pixels wide anyway.
    static constexpr int LowRoundSegments = 16;
    static constexpr int LowSphereRings = 8;

    static std::vector<MeshVertex> Build(MeshKind kind, MeshDetail detail = MeshDetail::Full);

    // For leaving out the part of a mesh that lies below a height. Entry i is the highest local
    // y of triangles i and after, so it never grows with i; the sphere is cut from its top down,
    // ring by ring, which makes the triangles wholly below a height a tail of its list.
    static std::vector<float> TailTops(const std::vector<MeshVertex>& mesh);
    // How many of the first vertices hold every triangle that reaches `localY` or above, by the
    // table TailTops made.
    static int VerticesReaching(const std::vector<float>& tailTops, float localY);
};

}  // namespace bc
