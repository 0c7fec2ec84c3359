#include "engine/render/gl/PrimitiveMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>

namespace bc {
namespace {

struct MeshCase {
    const char* name;
    MeshKind kind;
    MeshDetail detail;
    Vector3 extent;       // expected half size along x, y, z
    float volume;         // of the ideal solid; 0 for the open plane
    float volumeTolerance;  // facets cut a little off the round solids
};

constexpr float Pi = 3.14159265f;

void PrintTo(const MeshCase& c, std::ostream* os) { *os << c.name; }

class PrimitiveMeshTest : public testing::TestWithParam<MeshCase> {};

// The renderer culls by winding and lights by the stored normal: both must agree with each other
// and point out of the solid, or faces vanish or light from the wrong side.
TEST_P(PrimitiveMeshTest, TrianglesFaceOutwardAndFillTheUnitShape)
{
    const MeshCase& c = GetParam();
    const std::vector<MeshVertex> mesh = PrimitiveMesh::Build(c.kind, c.detail);
    ASSERT_FALSE(mesh.empty());
    ASSERT_EQ(mesh.size() % 3, 0u);

    Vector3 lo(1e9f), hi(-1e9f);
    float volume = 0;
    for (std::size_t i = 0; i < mesh.size(); i += 3) {
        const Vector3 a = mesh[i].position, b = mesh[i + 1].position, d = mesh[i + 2].position;
        const Vector3 n = mesh[i].normal;
        ASSERT_EQ(n, mesh[i + 1].normal) << "triangle " << i / 3 << " is not flat shaded";
        ASSERT_EQ(n, mesh[i + 2].normal) << "triangle " << i / 3 << " is not flat shaded";
        const Vector3 wound = glm::normalize(glm::cross(b - a, d - a));
        EXPECT_GT(glm::dot(wound, n), 0.999f) << "triangle " << i / 3 << " winding disagrees with its normal";
        const Vector3 centroid = (a + b + d) / 3.0f;
        if (c.kind == MeshKind::Plane)
            EXPECT_EQ(n, Vector3(0, 1, 0));
        else
            EXPECT_GT(glm::dot(n, centroid), 0.0f) << "triangle " << i / 3 << " faces inwards";
        // Signed volume by the divergence theorem: positive only for a closed, outward surface.
        volume += glm::dot(a, glm::cross(b, d)) / 6.0f;
        for (const Vector3& p : {a, b, d}) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(hi[axis], c.extent[axis], 1e-5f) << "axis " << axis;
        EXPECT_NEAR(lo[axis], -c.extent[axis], 1e-5f) << "axis " << axis;
    }
    EXPECT_NEAR(volume, c.volume, c.volumeTolerance);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PrimitiveMeshTest,
                         testing::Values(MeshCase{"Box", MeshKind::Box, MeshDetail::Full, {0.5f, 0.5f, 0.5f}, 1.0f, 1e-5f},
                                         MeshCase{"Cylinder", MeshKind::Cylinder, MeshDetail::Full, {0.5f, 0.5f, 0.5f}, Pi / 4, 0.01f},
                                         MeshCase{"Plane", MeshKind::Plane, MeshDetail::Full, {0.5f, 0.0f, 0.5f}, 0.0f, 1e-5f},
                                         MeshCase{"Sphere", MeshKind::Sphere, MeshDetail::Full, {0.5f, 0.5f, 0.5f}, Pi / 6, 0.03f},
                                         // The coarse cuts stand in at a distance: same size, a little less volume.
                                         MeshCase{"LowCylinder", MeshKind::Cylinder, MeshDetail::Low, {0.5f, 0.5f, 0.5f}, Pi / 4, 0.025f},
                                         MeshCase{"LowSphere", MeshKind::Sphere, MeshDetail::Low, {0.5f, 0.5f, 0.5f}, Pi / 6, 0.06f}),
                         [](const testing::TestParamInfo<MeshCase>& p) { return p.param.name; });

// What is left out below a height must lie wholly below it, and what is kept must be all that
// reaches it: else a sunk hill loses a sliver that shows, or keeps what never does.
TEST(PrimitiveMeshCutTest, KeepsExactlyTheTrianglesThatReachTheHeight)
{
    for (MeshKind kind : {MeshKind::Box, MeshKind::Cylinder, MeshKind::Plane, MeshKind::Sphere}) {
        for (MeshDetail detail : {MeshDetail::Full, MeshDetail::Low}) {
            const std::vector<MeshVertex> mesh = PrimitiveMesh::Build(kind, detail);
            const std::vector<float> tops = PrimitiveMesh::TailTops(mesh);
            ASSERT_EQ(tops.size() * 3, mesh.size());
            for (float y : {-1.0f, -0.5f, -0.2f, 0.0f, 0.1f, 0.3f, 0.45f, 0.5f, 0.6f}) {
                SCOPED_TRACE(testing::Message() << "kind " << int(kind) << " detail " << int(detail) << " y " << y);
                const int kept = PrimitiveMesh::VerticesReaching(tops, y);
                ASSERT_EQ(kept % 3, 0);
                ASSERT_LE(std::size_t(kept), mesh.size());
                for (std::size_t v = std::size_t(kept); v < mesh.size(); ++v) EXPECT_LT(mesh[v].position.y, y);
                // The last kept triangle reaches the height (or nothing is kept).
                if (kept > 0) {
                    const float top = std::max({mesh[kept - 1].position.y, mesh[kept - 2].position.y, mesh[kept - 3].position.y});
                    EXPECT_GE(top, y);
                }
            }
        }
    }
    // The sphere is cut ring by ring from the top: about half of it reaches its middle.
    const std::vector<MeshVertex> sphere = PrimitiveMesh::Build(MeshKind::Sphere);
    const int half = PrimitiveMesh::VerticesReaching(PrimitiveMesh::TailTops(sphere), 0.01f);
    EXPECT_NEAR(double(half) / double(sphere.size()), 0.5, 0.05);
    EXPECT_EQ(PrimitiveMesh::VerticesReaching(PrimitiveMesh::TailTops(sphere), 0.51f), 0);
    EXPECT_EQ(std::size_t(PrimitiveMesh::VerticesReaching(PrimitiveMesh::TailTops(sphere), -0.51f)), sphere.size());
}

}  // namespace
}  // namespace bc
