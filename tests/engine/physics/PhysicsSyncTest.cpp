// The step looks again only at colliders that moved or changed: every kind of change, made
// after the world has settled, must still reach Bullet — on a part of a compound (through its
// own values or any transform between it and its body, or the body's scale) and on a static
// collider (through any transform above it).
#include <gtest/gtest.h>

#include <cstdint>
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

// Each change alone, and in the same frame as a component added to something unrelated (as an
// effect spawned when a pickup is collected): the hierarchy version moves, and the sync takes
// its other path, which must not lose the change either.
TEST_F(CompoundChangeTest, EveryChangeOfAPartReachesTheCompound)
{
    GameObject& elsewhere = Object("elsewhere", {50, 0, 0});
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
    for (const bool spawnElsewhere : {false, true})
    for (const CompoundCase& c : cases) {
        SCOPED_TRACE(c.name + (spawnElsewhere ? ", beside a change elsewhere" : ""));
        Rigidbody& body = *root.GetComponent<Rigidbody>();
        ASSERT_NEAR(body.worldCenterOfMass().z, 2.0f, 1e-4f);
        c.change(root, mount, longPart);
        if (spawnElsewhere) elsewhere.AddComponent<test::StepCounter>();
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

// A part moved to another mount is looked at again even when the local versions along its new
// chain add up to those along its old one: the chain is compared transform by transform.
TEST_F(CompoundChangeTest, APartMovedToAnotherMountFollowsItWhenTheVersionsAddUp)
{
    GameObject& other = Object("other mount", {0, 0, 6}, &root.transform());
    // The part's versions plus its mount's, before and after the move: the move counts one on
    // the part, so the old mount is given one more than the new one has.
    mount.transform().SetLocalPosition(mount.transform().localPosition());
    RunFrames(2);
    const std::uint64_t before = longPart.transform().localVersion() + mount.transform().localVersion();
    longPart.transform().SetParent(&other.transform(), false);
    ASSERT_EQ(longPart.transform().localVersion() + other.transform().localVersion(), before);
    RunFrames(2);
    // 1 m³ at z 0 and 2 m³ at z 9.
    EXPECT_NEAR(root.GetComponent<Rigidbody>()->worldCenterOfMass().z, 6.0f, 1e-3f);
}

// A collider's nearest body is kept across changes that cannot touch it and found again after
// every change that can: a body made on its way up, a middle object moved under another body,
// that body destroyed.
TEST_F(CompoundChangeTest, AColliderFindsItsNearestBodyAfterEveryChangeThatCanMoveIt)
{
    BoxCollider& part = *longPart.GetComponent<BoxCollider>();
    Rigidbody& cart = *root.GetComponent<Rigidbody>();
    GameObject& trailer = Object("trailer", {0, 0, 20});
    Rigidbody& trailerBody = Body(trailer, 5);
    RunFrames(2);
    ASSERT_EQ(part.attachedRigidbody(), &cart);

    Object("elsewhere", {50, 0, 0}).AddComponent<test::StepCounter>();
    EXPECT_EQ(part.attachedRigidbody(), &cart) << "a component added elsewhere";
    Body(Object("loose", {50, 5, 0}), 1);
    EXPECT_EQ(part.attachedRigidbody(), &cart) << "a body made elsewhere";

    Rigidbody& mountBody = Body(mount, 1);
    EXPECT_EQ(part.attachedRigidbody(), &mountBody) << "a body made on the way up";
    GameObject::Destroy(&mountBody);
    RunFrames(1);
    EXPECT_EQ(part.attachedRigidbody(), &cart) << "that body destroyed";

    mount.transform().SetParent(&trailer.transform());
    EXPECT_EQ(part.attachedRigidbody(), &trailerBody) << "its mount moved under another body";
    RunFrames(2);
    EXPECT_NEAR(cart.worldCenterOfMass().z, 0.0f, 1e-3f) << "the cart keeps only the small cube";
    GameObject::Destroy(&trailerBody);
    RunFrames(1);
    EXPECT_EQ(part.attachedRigidbody(), nullptr) << "no body above it any more";
}

// A component of another kind added somewhere leaves every collider's body where it was, and
// the sync then looks at no collider's chain again: a collider added or destroyed in the same
// frame must reach the compound all the same, and so must one made under a body.
TEST_F(CompoundChangeTest, ACollidersComingAndGoingReachTheCompoundBesideOtherComponents)
{
    Rigidbody& cart = *root.GetComponent<Rigidbody>();
    GameObject& elsewhere = Object("elsewhere", {50, 0, 0});
    GameObject& nose = Object("nose", {0, 0, 6}, &root.transform());
    const auto step = [&](const char* what, float comZ, int colliders) {
        SCOPED_TRACE(what);
        elsewhere.AddComponent<test::StepCounter>();
        RunFrames(4);  // a destroy takes effect at the end of its frame
        EXPECT_EQ(world().colliderCount(), colliders);
        EXPECT_NEAR(cart.worldCenterOfMass().z, comZ, 1e-3f);
    };
    ASSERT_EQ(world().colliderCount(), 2);
    BoxCollider& added = Box(nose, {1, 1, 1});
    ASSERT_EQ(added.attachedRigidbody(), &cart);
    step("a collider added under the body", 3.0f, 3);  // 1 m³ at 0, 2 at 3, 1 at 6
    GameObject::Destroy(&added);
    step("that collider destroyed alone", 2.0f, 2);
    GameObject::Destroy(longPart.GetComponent<BoxCollider>());
    step("the long part's collider destroyed alone", 0.0f, 1);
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
