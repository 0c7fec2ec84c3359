// Rays against static meshes through their ray index must give Bullet's answer to the bit: the
// index is only a faster way to find the triangles Bullet's own walk of the tree finds.
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "engine/physics/MeshRayIndex.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/scene/Scene.h"
#include "engine/splines/SplineTrack.h"
#include "engine/splines/TrackMeshBuilder.h"

namespace bc {
namespace {

using physics_detail::MeshRayIndex;

constexpr float TrackWidth = 3.0f;
constexpr float SlabThickness = 1.0f;

// Hills and dips along z, as the levels' tracks run.
std::vector<Vector3> Hills()
{
    return {{0, 0, 0}, {0, 0, 20}, {0, 4, 40}, {0, 1, 60}, {0, 6, 85}, {0, -2, 110}, {0, 0, 150}};
}

std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// ---- seeded rays -----------------------------------------------------------------------------

struct Segment {
    Vector3 from, to;
};

// Rays of every kind a mesh ray meets, in the mesh's own space (up is +y, the track runs along
// z): wheel rays straight down, slanted ones, rays through shared vertices and edges (where two
// triangles tie), rays from inside the slab, rays along the axis, and long ones.
std::vector<Segment> Rays(const TriangleMesh& mesh, int count, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const auto in = [&](float lo, float hi) { return lo + (hi - lo) * unit(rng); };
    const std::size_t triangles = mesh.indices.size() / 3;
    const auto corner = [&](std::size_t t, int j) {
        return mesh.vertices[static_cast<std::size_t>(mesh.indices[3 * t + static_cast<std::size_t>(j)])];
    };
    const auto anyDirection = [&] {
        Vector3 d;
        do d = {in(-1, 1), in(-1, 1), in(-1, 1)};
        while (glm::length(d) < 0.1f);
        return glm::normalize(d);
    };
    std::vector<Segment> rays;
    for (int i = 0; i < count; ++i) {
        const std::size_t t = std::uniform_int_distribution<std::size_t>(0, triangles - 1)(rng);
        const float u = unit(rng), v = unit(rng) * (1 - u);
        const Vector3 a = corner(t, 0), b = corner(t, 1), c = corner(t, 2);
        const Vector3 onTriangle = a + u * (b - a) + v * (c - a);
        const Vector3 down{0, -1, 0};
        switch (i % 8) {
        case 0: {  // a wheel's ray: straight down onto the surface, up to a shared vertex
            const Vector3 at = (i % 16 == 0) ? a : onTriangle;
            const float above = in(0.05f, 1.5f);
            rays.push_back({at - down * above, at + down * in(0.2f, 2.0f)});
            break;
        }
        case 1: {  // slanted, short
            const Vector3 d = anyDirection();
            rays.push_back({onTriangle - d * in(0.1f, 2.0f), onTriangle + d * in(0.1f, 2.0f)});
            break;
        }
        case 2: {  // through a shared vertex
            const Vector3 d = anyDirection();
            rays.push_back({a - d * in(0.2f, 1.5f), a + d * in(0.2f, 1.5f)});
            break;
        }
        case 3: {  // through a shared edge, at its middle or anywhere along it
            const Vector3 e = (i % 16 == 3) ? 0.5f * (a + b) : a + unit(rng) * (b - a);
            const Vector3 d = (i % 3 == 0) ? down : anyDirection();
            rays.push_back({e - d * in(0.2f, 1.5f), e + d * in(0.2f, 1.5f)});
            break;
        }
        case 4: {  // from inside the slab, out through a face
            const Vector3 inside = onTriangle + Vector3(0, -in(0.01f, 0.9f) * SlabThickness, 0);
            rays.push_back({inside, inside + anyDirection() * in(0.3f, 3.0f)});
            break;
        }
        case 5: {  // along the track's axis, exactly, short or long
            const float along = (i % 3 == 0) ? in(5.0f, 60.0f) : in(0.2f, 2.0f);
            const Vector3 from = onTriangle + Vector3(0, in(-0.5f, 0.5f), 0);
            rays.push_back({from, from + Vector3(0, 0, (i % 2 ? 1.0f : -1.0f) * along)});
            break;
        }
        case 6: {  // across the track, exactly along x
            const Vector3 from = onTriangle + Vector3(-TrackWidth, in(-0.5f, 0.1f), 0);
            rays.push_back({from, from + Vector3(in(1.0f, 3.0f) * TrackWidth, 0, 0)});
            break;
        }
        default: {  // long, from anywhere near the track
            const Vector3 from = onTriangle + Vector3(in(-4, 4), in(-3, 8), in(-20, 20));
            rays.push_back({from, from + anyDirection() * in(5.0f, 200.0f)});
            break;
        }
        }
    }
    return rays;
}

// ---- the triangles fed to Bullet's triangle test ---------------------------------------------

struct Fed {
    int part, triangle;
    std::array<std::uint32_t, 9> corners;
    bool operator==(const Fed&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Fed& f)
    {
        return out << "triangle " << f.part << "/" << f.triangle;
    }
};

struct Recorder final : btTriangleCallback {
    std::vector<Fed> fed;
    void processTriangle(btVector3* corners, int part, int triangle) override
    {
        Fed f{part, triangle, {}};
        for (int j = 0; j < 3; ++j)
            for (int a = 0; a < 3; ++a) f.corners[static_cast<std::size_t>(3 * j + a)] = Bits(corners[j][a]);
        fed.push_back(f);
    }
};

struct FeedCase {
    const char* name;
    float thickness;  // 0: an open ribbon
    btVector3 scaling;
};

class MeshRayIndexFeedTest : public ::testing::TestWithParam<FeedCase> {};

// The index hands on exactly the triangles Bullet's walk of the same tree does, in its order and
// read the same way: every answer of Bullet's triangle test follows from that.
TEST_P(MeshRayIndexFeedTest, FeedsBulletsTrianglesInBulletsOrder)
{
    const FeedCase& c = GetParam();
    Scene scene{"t", 0};
    SplineTrack& track = scene.CreateGameObject("Track").AddComponent<SplineTrack>();
    track.SetPoints(Hills());
    const auto mesh = TrackMeshBuilder::Build(track, TrackWidth, c.thickness);
    ASSERT_TRUE(mesh && !mesh->indices.empty());

    btTriangleMesh triangles;
    for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
        const auto v = [&](std::size_t j) {
            const Vector3& p = mesh->vertices[static_cast<std::size_t>(mesh->indices[i + j])];
            return btVector3(p.x, p.y, p.z);
        };
        triangles.addTriangle(v(0), v(1), v(2));
    }
    // A new scaling builds the tree again, for the scaled corners.
    btBvhTriangleMeshShape shape(&triangles, true, true);
    shape.setLocalScaling(c.scaling);
    const auto index = MeshRayIndex::Build(*shape.getOptimizedBvh());
    ASSERT_TRUE(index);

    int answered = 0, short_ = 0, fedSome = 0;
    for (const Segment& ray : Rays(*mesh, 4000, 7)) {
        const btVector3 from = btVector3(ray.from.x, ray.from.y, ray.from.z) * c.scaling;
        const btVector3 to = btVector3(ray.to.x, ray.to.y, ray.to.z) * c.scaling;
        Recorder bullet, indexed;
        shape.performRaycast(&bullet, from, to);
        const bool isShort = (to - from).length() < 4.0f;
        short_ += isShort;
        if (!index->Raycast(shape, from, to, indexed)) {
            EXPECT_TRUE(indexed.fed.empty());
            continue;
        }
        ++answered;
        fedSome += !bullet.fed.empty();
        ASSERT_EQ(indexed.fed, bullet.fed) << "ray (" << from.x() << ", " << from.y() << ", " << from.z() << ") to ("
                                            << to.x() << ", " << to.y() << ", " << to.z() << ")";
    }
    // Not a test of nothing: the index answers the short rays, and those meet triangles.
    EXPECT_GE(answered, short_ * 9 / 10);
    EXPECT_GE(fedSome, answered / 2);
}

INSTANTIATE_TEST_SUITE_P(Meshes, MeshRayIndexFeedTest,
                         ::testing::Values(FeedCase{"slab", SlabThickness, {1, 1, 1}},
                                           FeedCase{"ribbon", 0.0f, {1, 1, 1}},
                                           FeedCase{"scaled_slab", SlabThickness, {1.5f, 0.75f, 2.0f}}),
                         [](const auto& param) { return std::string(param.param.name); });

// ---- through the physics world ---------------------------------------------------------------

// Turns the index off for one ray and back on, whatever the test does.
struct IndexSwitch {
    explicit IndexSwitch(bool on) { MeshRayIndex::SetEnabled(on); }
    ~IndexSwitch() { MeshRayIndex::SetEnabled(true); }
};

class MeshRayIndexWorldTest : public test::PhysicsFixture {
protected:
    // A track slab at an offset and an open ribbon turned, scaled and moved; a box across the
    // track, so that a mesh hit also competes with one on another object.
    void SetUp() override
    {
        GameObject& trackObject = Object("track", {2, -1, 5});
        SplineTrack& track = trackObject.AddComponent<SplineTrack>();
        track.SetPoints(Hills());
        slab = TrackMeshBuilder::Build(track, TrackWidth, SlabThickness);
        trackObject.AddComponent<MeshCollider>().mesh = slab;
        slabSpace = &trackObject.transform();

        GameObject& turnedObject = Object("turned", {6, 3, 30});
        turnedObject.transform().SetEulerAngles({20, 35, -15});
        turnedObject.transform().SetLocalScale({1.5f, 0.8f, 1.2f});
        SplineTrack& turnedTrack = turnedObject.AddComponent<SplineTrack>();
        turnedTrack.SetPoints(Hills());
        ribbon = TrackMeshBuilder::Build(turnedTrack, TrackWidth, 0.0f);
        turnedObject.AddComponent<MeshCollider>().mesh = ribbon;
        ribbonSpace = &turnedObject.transform();

        Box(Object("crate", {2, 0.5f, 25}), {2, 1, 2});
        RunFrames(1);
    }

    std::shared_ptr<TriangleMesh> slab, ribbon;
    const Transform* slabSpace = nullptr;
    const Transform* ribbonSpace = nullptr;
};

TEST_F(MeshRayIndexWorldTest, AnswersAsBulletDoes)
{
    std::vector<Segment> rays;
    for (const auto& [mesh, space, seed] : {std::tuple{slab.get(), slabSpace, 11u}, std::tuple{ribbon.get(), ribbonSpace, 12u}})
        for (const Segment& local : Rays(*mesh, 2000, seed))
            rays.push_back({space->TransformPoint(local.from), space->TransformPoint(local.to)});

    const std::uint64_t answeredBefore = MeshRayIndex::raysAnswered();
    int hits = 0;
    for (const Segment& ray : rays) {
        const Vector3 direction = ray.to - ray.from;
        const float length = glm::length(direction);
        RaycastHit bullet, indexed;
        bool bulletHit = false, indexedHit = false;
        {
            IndexSwitch off(false);
            bulletHit = Physics::Raycast(ray.from, direction, length, LayerMask::Everything, &bullet);
        }
        indexedHit = Physics::Raycast(ray.from, direction, length, LayerMask::Everything, &indexed);
        ASSERT_EQ(indexedHit, bulletHit);
        if (!bulletHit) continue;
        ++hits;
        SCOPED_TRACE(testing::Message() << "ray from (" << ray.from.x << ", " << ray.from.y << ", " << ray.from.z
                                        << ") along (" << direction.x << ", " << direction.y << ", " << direction.z
                                        << ")");
        ASSERT_EQ(indexed.collider, bullet.collider);
        ASSERT_EQ(Bits(indexed.distance), Bits(bullet.distance));
        for (int a = 0; a < 3; ++a) {
            ASSERT_EQ(Bits(indexed.point[a]), Bits(bullet.point[a]));
            ASSERT_EQ(Bits(indexed.normal[a]), Bits(bullet.normal[a]));
        }
    }
    // Not a test of nothing: most rays hit, and the index answered most of them.
    EXPECT_GE(hits, static_cast<int>(rays.size()) / 2);
    EXPECT_GE(MeshRayIndex::raysAnswered() - answeredBefore, rays.size() / 2);
}

}  // namespace
}  // namespace bc
