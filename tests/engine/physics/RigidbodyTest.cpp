// Bodies against independent predictions: free fall, a known torque, the side-view plane,
// resting contact, the centre of mass of a compound, parts moved between bodies.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Math.h"
#include "engine/physics/PhysicsFixture.h"

namespace bc {
namespace {

using test::G;
using test::Step;

class RigidbodyTest : public test::PhysicsFixture {};

TEST_F(RigidbodyTest, FreeFallFollowsHalfGTSquared)
{
    GameObject& ball = Object("ball", {0, 10, 0});
    Rigidbody& body = Body(ball, 2);
    ball.AddComponent<SphereCollider>();
    auto& counter = ball.AddComponent<test::StepCounter>();
    RunSeconds(1);

    const float t = static_cast<float>(counter.steps) * Step;
    ASSERT_GT(counter.steps, 45);
    // One step of integration error at most: the stepper moves with the velocity at the end
    // of each step.
    EXPECT_NEAR(10 - ball.transform().position().y, 0.5f * G * t * t, 0.5f * G * t * Step + 1e-3f);
    EXPECT_NEAR(body.velocity().y, -G * t, 1e-3f);
}

struct TorqueCase {
    const char* name;
    std::vector<std::pair<Vector3, Vector3>> boxes;  // local position, size
    float mass;
    float torque;
    float inertiaX;  // worked out by hand
};

TEST_F(RigidbodyTest, KnownTorqueGivesAngularAccelerationTorqueOverInertia)
{
    const TorqueCase cases[] = {
        {"one box", {{{0, 0, 0}, {1, 2, 4}}}, 3, 10, 3.0f / 12.0f * (4 + 16)},
        {"thin slab", {{{0, 0, 0}, {2, 0.1f, 1}}}, 1, -0.5f, 1.0f / 12.0f * (0.01f + 1)},
        // Two unit cubes a metre either side of the centre: parallel-axis terms dominate.
        {"two boxes", {{{0, 0, -1}, {1, 1, 1}}, {{0, 0, 1}, {1, 1, 1}}}, 2, 4, 2 * (1.0f / 6.0f + 1)},
    };
    for (const TorqueCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& root = Object(c.name, {0, 50, 0});
        Rigidbody& body = Body(root, c.mass);
        for (const auto& [pos, size] : c.boxes) Box(Object("part", pos, &root.transform()), size);
        root.AddComponent<test::Pusher>().torque = {c.torque, 0, 0};
        auto& counter = root.AddComponent<test::StepCounter>();
        RunSeconds(0.5f);
        const float t = static_cast<float>(counter.steps) * Step;
        EXPECT_NEAR(body.angularVelocity().x, c.torque / c.inertiaX * t, 1e-3f * std::abs(c.torque / c.inertiaX * t) + 1e-4f);
        GameObject::Destroy(&root);
        RunFrames(1);
    }
}

TEST_F(RigidbodyTest, PlaneConstraintHoldsUnlessSwitchedOff)
{
    for (bool planar : {true, false}) {
        SCOPED_TRACE(planar ? "planar" : "free");
        GameObject& o = Object("crate", {1.5f, 20, 0});
        Rigidbody& body = Body(o, 1);
        body.SetConstrainedToPlane(planar);
        Box(o, {1, 1, 1});
        auto& push = o.AddComponent<test::Pusher>();
        push.force = {5, 0, 3};
        push.torque = {2, 3, 4};
        body.SetVelocity({1, 0, 0});
        RunSeconds(0.5f);
        if (planar) {
            EXPECT_EQ(o.transform().position().x, 1.5f);
            const Vector3 right = o.transform().right();
            EXPECT_NEAR(right.x, 1, 1e-5f);
            EXPECT_NEAR(body.velocity().x, 0, 1e-6f);
            EXPECT_GT(std::abs(body.angularVelocity().x), 0.1f);
        } else {
            EXPECT_GT(o.transform().position().x, 2.0f);
            EXPECT_LT(o.transform().right().x, 0.99f);
        }
        GameObject::Destroy(&o);
        RunFrames(1);
    }
}

TEST_F(RigidbodyTest, BoxComesToRestOnAStaticBox)
{
    Ground(0, {4, 1, 4});
    GameObject& crate = Object("crate", {0, 2, 0});
    Rigidbody& body = Body(crate, 5);
    Box(crate, {1, 1, 1});
    RunSeconds(2);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
    EXPECT_LT(glm::length(body.velocity()), 0.05f);
}

TEST_F(RigidbodyTest, CompoundCentreOfMassAutomaticAndExplicit)
{
    Physics::SetGravity({0, 0, 0});
    GameObject& root = Object("cart", {0, 5, 0});
    Rigidbody& body = Body(root, 10);
    Box(Object("small", {0, 0, 0}, &root.transform()), {1, 1, 1});
    Box(Object("long", {0, 0, 3}, &root.transform()), {1, 1, 2});
    RunFrames(2);
    // Shared by volume: 1 at z 0 and 2 at z 3.
    EXPECT_NEAR(body.centerOfMass().z, 2.0f, 1e-4f);

    // Set explicitly, the centre stays; the body then turns about it, and the origin swings
    // round a point that does not move.
    body.SetCenterOfMass({0, 0, 0.5f});
    body.SetAngularVelocity({2, 0, 0});
    RunFrames(1);
    const Vector3 centre = body.worldCenterOfMass();
    EXPECT_NEAR(glm::length(centre - Vector3(0, 5, 0.5f)), 0, 1e-4f);
    auto& counter = root.AddComponent<test::StepCounter>();
    RunSeconds(1);
    EXPECT_EQ(body.centerOfMass(), Vector3(0, 0, 0.5f));
    EXPECT_NEAR(glm::length(body.worldCenterOfMass() - centre), 0, 1e-4f);
    const float turned = 2.0f * static_cast<float>(counter.steps) * Step;
    const Vector3 forward = root.transform().forward();
    EXPECT_NEAR(std::atan2(-forward.y, forward.z), std::remainder(turned, 6.2831853f), 0.05f);

    // With gravity the centre falls as a point does, whatever the spin.
    Physics::SetGravity({0, -G, 0});
    const Vector3 before = body.worldCenterOfMass();
    counter.steps = 0;
    RunSeconds(1);
    const float t = static_cast<float>(counter.steps) * Step;
    EXPECT_NEAR(before.y - body.worldCenterOfMass().y, 0.5f * G * t * t, 0.5f * G * t * Step + 1e-3f);
    EXPECT_NEAR(body.worldCenterOfMass().z, before.z, 1e-3f);
}

TEST_F(RigidbodyTest, ReparentedPartMovesItsShapeToTheNewBody)
{
    Physics::SetGravity({0, 0, 0});
    GameObject& a = Object("a", {0, 0, 0});
    Body(a, 1);
    Box(Object("a-core", {0, 0, -3}, &a.transform()), {1, 1, 1});
    GameObject& part = Object("part", {0, 0, 0}, &a.transform());
    BoxCollider& partBox = Box(part, {1, 1, 1});
    GameObject& b = Object("b", {0, 0, 10});
    Rigidbody& bBody = Body(b, 1);
    Box(b, {1, 1, 1});
    RunFrames(2);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10, LayerMask::Everything, &hit));
    EXPECT_EQ(hit.collider, &partBox);
    EXPECT_EQ(hit.rigidbody, a.GetComponent<Rigidbody>());

    part.transform().SetParent(&b.transform(), false);
    part.transform().SetLocalPosition({0, 0, 2});
    RunFrames(2);
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10, LayerMask::Everything));
    ASSERT_TRUE(Physics::Raycast({0, 5, 12}, {0, -1, 0}, 10, LayerMask::Everything, &hit));
    EXPECT_EQ(hit.collider, &partBox);
    EXPECT_EQ(hit.rigidbody, &bBody);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(bBody.centerOfMass().z, 1.0f, 1e-4f);
}

// The world remembers which body each collider belongs to until the hierarchy changes: a body
// added above a static collider takes it over, and once that body is destroyed it is static
// again, with nothing re-parented in between.
TEST_F(RigidbodyTest, AColliderJoinsABodyAddedAboveItAndLeavesItWhenDestroyed)
{
    GameObject& holder = Object("holder", {0, 5, 0});
    GameObject& crate = Object("crate", {0, 0, 0}, &holder.transform());
    BoxCollider& box = Box(crate, {1, 1, 1});
    RunFrames(10);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20, LayerMask::Everything, &hit));
    EXPECT_EQ(hit.collider, &box);
    EXPECT_EQ(hit.rigidbody, nullptr) << "static while nothing above it has a body";
    EXPECT_EQ(holder.transform().position().y, 5);

    Rigidbody& body = Body(holder, 1);
    RunFrames(30);
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20, LayerMask::Everything, &hit));
    EXPECT_EQ(hit.rigidbody, &body);
    EXPECT_LT(holder.transform().position().y, 4.0f) << "falls with the new body";

    GameObject::Destroy(&body);
    RunFrames(2);
    const float stoppedAt = holder.transform().position().y;
    RunFrames(30);
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20, LayerMask::Everything, &hit));
    EXPECT_EQ(hit.collider, &box);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(holder.transform().position().y, stoppedAt) << "static again";
}

}  // namespace
}  // namespace bc
