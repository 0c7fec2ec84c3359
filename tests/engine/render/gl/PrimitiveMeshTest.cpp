#include "engine/render/gl/PrimitiveMesh.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace bc
