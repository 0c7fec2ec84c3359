// Collision-enter and trigger-enter: once per new meeting, after the step, naming the struck
// part of a compound, with the impact speed; handlers may switch bodies off or throw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/PhysicsFixture.h"

namespace bc {
namespace {

using test::ContactRecorder;
using test::G;

class ContactReportTest : public test::PhysicsFixture {};

TEST_F(ContactReportTest, CollisionEnterOncePerPairWithImpactSpeedAndStruckChild)
{
    GameObject& ground = Ground(0);
    auto& groundLog = ground.AddComponent<ContactRecorder>();

    // Two unit cubes a metre either side of the root, nose tipped down: the front one lands first.
    GameObject& cart = Object("cart", {0, 0, 0});
    cart.transform().SetRotation(Math::Euler(10, 0, 0));
    const float lowest = (cart.transform().rotation() * Vector3(0, -0.5f, 1.5f)).y;
    const float drop = 1.25f;
    cart.transform().SetPosition({0, drop - lowest, 0});
    Rigidbody& body = Body(cart, 4);
    BoxCollider& rear = Box(Object("rear", {0, 0, -1}, &cart.transform()), {1, 1, 1});
    BoxCollider& front = Box(Object("front", {0, 0, 1}, &cart.transform()), {1, 1, 1});
    auto& cartLog = cart.AddComponent<ContactRecorder>();

    RunSeconds(3);  // lands on the front, tips back onto the rear and settles: one meeting

    ASSERT_EQ(cartLog.collisions.size(), 1u);
    ASSERT_EQ(groundLog.collisions.size(), 1u);
    const Collision& mine = cartLog.collisions[0];
    const Collision& theirs = groundLog.collisions[0];

    const float impact = std::sqrt(2 * G * drop);
    EXPECT_NEAR(mine.relativeVelocity.y, impact, 0.3f) << "the ground comes up at the cart";
    EXPECT_NEAR(theirs.relativeVelocity.y, -impact, 0.3f);

    ASSERT_FALSE(mine.contacts.empty());
    for (const ContactPoint& c : mine.contacts) {
        EXPECT_EQ(c.thisCollider.Get(), &front);
        EXPECT_EQ(c.otherCollider.Get(), ground.GetComponent<BoxCollider>());
        EXPECT_GT(c.normal.y, 0.9f) << "points away from the ground";
    }
    EXPECT_EQ(mine.collider.Get(), ground.GetComponent<BoxCollider>());
    EXPECT_FALSE(mine.rigidbody) << "static ground has no body";

    ASSERT_FALSE(theirs.contacts.empty());
    EXPECT_EQ(theirs.contacts[0].thisCollider.Get(), ground.GetComponent<BoxCollider>());
    EXPECT_EQ(theirs.contacts[0].otherCollider.Get(), &front);
    EXPECT_LT(theirs.contacts[0].normal.y, -0.9f);
    EXPECT_EQ(theirs.rigidbody.Get(), &body);
    EXPECT_NE(&rear, &front);
}

TEST_F(ContactReportTest, TwoBodiesNameTheirStruckPartsOnBothSides)
{
    Ground(0);
    GameObject& crate = Object("crate", {0, 0.5f, 1});
    Body(crate, 2);
    BoxCollider& crateBox = Box(Object("shell", {0, 0, 0}, &crate.transform()), {1, 1, 1});
    auto& crateLog = crate.AddComponent<ContactRecorder>();
    RunSeconds(0.5f);
    crateLog.collisions.clear();  // its own landing

    // A long cart comes down with its front part over the crate and its rear over the ground.
    GameObject& cart = Object("cart", {0, 2, 0});
    Rigidbody& cartBody = Body(cart, 2);
    Box(Object("rear", {0, 0, -1}, &cart.transform()), {1, 1, 1});
    BoxCollider& front = Box(Object("front", {0, 0, 1}, &cart.transform()), {1, 1, 1});
    auto& cartLog = cart.AddComponent<ContactRecorder>();
    RunSeconds(1);

    // The cart may rock on the crate's edge and meet it again: the first meeting is the landing.
    ASSERT_GE(crateLog.collisions.size(), 1u);
    ASSERT_FALSE(crateLog.collisions[0].contacts.empty());
    EXPECT_EQ(crateLog.collisions[0].contacts[0].thisCollider.Get(), &crateBox);
    EXPECT_EQ(crateLog.collisions[0].contacts[0].otherCollider.Get(), &front);
    EXPECT_EQ(crateLog.collisions[0].rigidbody.Get(), &cartBody);
    const auto fromCrate = std::find_if(cartLog.collisions.begin(), cartLog.collisions.end(),
                                        [&](const Collision& c) { return c.collider.Get() == &crateBox; });
    ASSERT_NE(fromCrate, cartLog.collisions.end());
    EXPECT_EQ(fromCrate->contacts[0].thisCollider.Get(), &front);
}

TEST_F(ContactReportTest, TriggerEnterOnBothSidesAndLetsTheBodyThrough)
{
    Ground(0);
    GameObject& gate = Object("gate", {0, 3, 0});
    BoxCollider& gateBox = Box(gate, {2, 2, 2});
    gateBox.isTrigger = true;
    auto& gateLog = gate.AddComponent<ContactRecorder>();

    GameObject& ball = Object("ball", {0, 6, 0});
    Body(ball, 1);
    auto& sphere = ball.AddComponent<SphereCollider>();
    auto& ballLog = ball.AddComponent<ContactRecorder>();

    RunSeconds(2.5f);
    ASSERT_EQ(gateLog.triggers.size(), 1u);
    EXPECT_EQ(gateLog.triggers[0].Get(), &sphere);
    ASSERT_EQ(ballLog.triggers.size(), 1u);
    EXPECT_EQ(ballLog.triggers[0].Get(), &gateBox);
    ASSERT_EQ(ballLog.collisions.size(), 1u) << "only the ground is struck";
    EXPECT_TRUE(gateLog.collisions.empty());
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.03f);
}

// Switches its own object off from inside the report, then throws.
struct SwitchOff final : Component {
    int calls = 0;
    void OnCollisionEnter(const Collision&) override
    {
        ++calls;
        gameObject().SetActive(false);
        throw std::runtime_error("handler failed");
    }
};

TEST_F(ContactReportTest, HandlersMaySwitchBodiesOffAndThrow)
{
    GameObject& ground = Ground(0);
    auto& groundLog = ground.AddComponent<ContactRecorder>();
    for (float z : {-2.0f, 2.0f}) {
        GameObject& crate = Object("crate", {0, 0.55f, z});
        Body(crate, 1);
        Box(crate, {1, 1, 1});
        crate.AddComponent<SwitchOff>();
    }
    RunSeconds(1);
    EXPECT_EQ(groundLog.collisions.size(), 2u) << "both landings reach the ground, in one step";
    EXPECT_EQ(world().bodyCount(), 0) << "switched-off bodies left the world";
    for (SwitchOff* s : scene().FindObjectsOfType<SwitchOff>(true)) EXPECT_EQ(s->calls, 1);
}

// The world keeps small pools of contact records; a crowd that outgrows them is still simulated
// and reported in full (the rest come from the heap and go back to it).
TEST_F(ContactReportTest, MoreMeetingsThanThePoolsHoldAreAllReported)
{
    Ground(0, {80, 1, 80});
    constexpr int Side = 18;  // 324 crates, each landing on the ground: more pairs than the pools
    std::vector<ContactRecorder*> logs;
    std::vector<Transform*> crates;
    for (int i = 0; i < Side * Side; ++i) {
        const auto x = static_cast<float>(i % Side), z = static_cast<float>(i / Side);
        GameObject& crate = Object("crate", {(x - Side / 2) * 2.0f, 1.5f, (z - Side / 2) * 2.0f});
        Body(crate, 1);
        Box(crate, {1, 1, 1});
        logs.push_back(&crate.AddComponent<ContactRecorder>());
        crates.push_back(&crate.transform());
    }
    RunSeconds(2);
    for (std::size_t i = 0; i < logs.size(); ++i) {
        EXPECT_EQ(logs[i]->collisions.size(), 1u) << "crate " << i;
        EXPECT_NEAR(crates[i]->position().y, 0.5f, 0.05f) << "crate " << i << " rests on the ground";
    }
}

}  // namespace
}  // namespace bc
