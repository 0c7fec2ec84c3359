// The step looks again only at colliders that moved or changed: every kind of change, made
// after the world has settled, must still reach Bullet — on a part of a compound (through its
// own values or any transform between it and its body, or the body's scale) and on a static
// collider (through any transform above it).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/physics/PhysicsFixture.h"

namespace bc {
namespace {

// A cart at the origin, weightless: a 1 m cube at z 0 and a 1x1x2 box at z 3 on a mount.
// Shared by volume, the centre of mass starts at z 2.
class CompoundChangeTest : public test::PhysicsFixture {
protected:
    CompoundChangeTest()
    {
        Physics::SetGravity({0, 0, 0});
        Body(root, 10);
        Box(Object("small", {0, 0, 0}, &root.transform()), {1, 1, 1});
        Box(longPart, {1, 1, 2});
        RunFrames(3);
    }
    GameObject& root = Object("cart", {0, 0, 0});
    GameObject& mount = Object("mount", {0, 0, 0}, &root.transform());
    GameObject& longPart = Object("long", {0, 0, 3}, &mount.transform());
};

struct CompoundCase {
    std::string name;
    std::function<void(GameObject& root, GameObject& mount, GameObject& longPart)> change;
    float comZ;  // world centre of mass afterwards
};

TEST_F(CompoundChangeTest, EveryChangeOfAPartReachesTheCompound)
{
    const CompoundCase cases[] = {
        {"part moved", [](GameObject&, GameObject&, GameObject& p) { p.transform().SetLocalPosition({0, 0, 5}); }, 10.0f / 3},
        {"part resized", [](GameObject&, GameObject&, GameObject& p) { p.GetComponent<BoxCollider>()->size = {1, 1, 4}; }, 2.4f},
        {"part's centre offset",
         [](GameObject&, GameObject&, GameObject& p) { p.GetComponent<BoxCollider>()->center = {0, 0, 1}; }, 8.0f / 3},
        {"mount moved", [](GameObject&, GameObject& m, GameObject&) { m.transform().SetLocalPosition({0, 0, 1}); }, 8.0f / 3},
        {"mount stretched", [](GameObject&, GameObject& m, GameObject&) { m.transform().SetLocalScale({1, 1, 2}); }, 4.8f},
        // The small cube grows too: 2 at z 0 and 4 at z 6.
        {"body stretched", [](GameObject& r, GameObject&, GameObject&) { r.transform().SetLocalScale({1, 1, 2}); }, 4.0f},
    };
    for (const CompoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rigidbody& body = *root.GetComponent<Rigidbody>();
        ASSERT_NEAR(body.worldCenterOfMass().z, 2.0f, 1e-4f);
        c.change(root, mount, longPart);
        RunFrames(2);
        EXPECT_NEAR(body.worldCenterOfMass().z, c.comZ, 1e-3f);
        // Put back, the compound is as it was.
        root.transform().SetLocalScale({1, 1, 1});
        mount.transform().SetLocalPosition({0, 0, 0});
        mount.transform().SetLocalScale({1, 1, 1});
        longPart.transform().SetLocalPosition({0, 0, 3});
        longPart.GetComponent<BoxCollider>()->size = {1, 1, 2};
        longPart.GetComponent<BoxCollider>()->center = {0, 0, 0};
        RunFrames(2);
    }
}

class StaticChangeTest : public test::PhysicsFixture {
protected:
    // Straight down onto the ground from 10 m up; the distance tells where its top is.
    float HitHeight(int mask = ~0)
    {
        RaycastHit hit;
        if (!world().Raycast({0, 10, 0}, {0, -1, 0}, 20, mask, &hit)) return -100;
        return hit.point.y;
    }
};

TEST_F(StaticChangeTest, AStaticColliderFollowsEveryChangeAboveAndOnIt)
{
    GameObject& stand = Object("stand", {0, 0, 0});
    GameObject& ground = Object("ground", {0, -0.5f, 0}, &stand.transform());
    BoxCollider& box = Box(ground, {4, 1, 4});
    RunFrames(3);
    ASSERT_NEAR(HitHeight(), 0, 1e-3f);

    stand.transform().SetLocalPosition({0, 1, 0});  // only the parent moves
    RunFrames(2);
    EXPECT_NEAR(HitHeight(), 1, 1e-3f);

    box.size = {4, 3, 4};
    RunFrames(2);
    EXPECT_NEAR(HitHeight(), 2, 1e-3f);

    box.center = {0, -1, 0};
    RunFrames(2);
    EXPECT_NEAR(HitHeight(), 1, 1e-3f);

    ground.SetLayer(5);
    RunFrames(2);
    EXPECT_EQ(HitHeight(1 << 0), -100) << "a ray for layer 0 still sees it on its new layer";
    EXPECT_NEAR(HitHeight(1 << 5), 1, 1e-3f);
}

// Trees of static meshes are kept across worlds by their triangles: a track loaded again gets
// its tree back, and a mesh that differs in any corner or in scale must never get another's.
TEST_F(StaticChangeTest, AMeshGetsTheTreeOfItsOwnTriangles)
{
    const auto flat = [](float y) {
        auto mesh = std::make_shared<TriangleMesh>();
        mesh->vertices = {{-5, y, -5}, {5, y, -5}, {5, y, 5}, {-5, y, 5}};
        mesh->indices = {0, 1, 2, 0, 2, 3};
        return mesh;
    };
    struct MeshCase {
        std::string name;
        std::shared_ptr<TriangleMesh> mesh;
        Vector3 scale;
        float top;
    };
    const MeshCase cases[] = {
        {"first load", flat(0.5f), {1, 1, 1}, 0.5f},
        {"same track again", flat(0.5f), {1, 1, 1}, 0.5f},
        {"other corners", flat(1.5f), {1, 1, 1}, 1.5f},
        {"same corners, scaled", flat(1.5f), {1, 2, 1}, 3.0f},
        {"first again", flat(0.5f), {1, 1, 1}, 0.5f},
    };
    for (const MeshCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& track = Object("track", {0, 0, 0});
        track.transform().SetLocalScale(c.scale);
        track.AddComponent<MeshCollider>().mesh = c.mesh;
        RunFrames(2);
        EXPECT_NEAR(HitHeight(), c.top, 1e-3f);
        GameObject::Destroy(&track);
        RunFrames(2);
    }
}

}  // namespace
}  // namespace bc
