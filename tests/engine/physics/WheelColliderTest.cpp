// Raycast wheels on a cart resting on the ground: the suspension holds it near its rest
// length, the motor drives it along +z, the brake stops it, and wheels drive whichever body
// they are under now. Runs are deterministic to the bit.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/physics/PhysicsFixture.h"

namespace bc {
namespace {

using test::G;

constexpr float Mass = 100;
constexpr float Radius = 0.3f;
constexpr float Travel = 0.2f;
constexpr float Spring = 35000;
// Where the wheel centres settle: the ray length less what the weight compresses.
constexpr float RideHeight = Travel + Radius - Mass * G / (2 * Spring);

struct Cart {
    GameObject* root;
    Rigidbody* body;
    WheelCollider* wheels[2];
};

// A 100 kg deck with a wheel a metre before and behind its centre, at the deck's height.
Cart MakeCart(Scene& scene, const Vector3& at)
{
    GameObject& root = scene.CreateGameObject("cart");
    root.transform().SetPosition(at);
    Cart cart{&root, &root.AddComponent<Rigidbody>(), {}};
    cart.body->SetMass(Mass);
    GameObject& deck = scene.CreateGameObject("deck", &root.transform());
    deck.AddComponent<BoxCollider>().size = {1, 0.2f, 3};
    int i = 0;
    for (float z : {-1.0f, 1.0f}) {
        GameObject& w = scene.CreateGameObject("wheel", &root.transform());
        w.transform().SetLocalPosition({0, 0, z});
        WheelCollider& wheel = w.AddComponent<WheelCollider>();
        wheel.radius = Radius;
        wheel.suspensionDistance = Travel;
        wheel.spring = Spring;
        cart.wheels[i++] = &wheel;
    }
    return cart;
}

void SetTorques(const Cart& cart, float motor, float brake)
{
    for (WheelCollider* w : cart.wheels) {
        w->motorTorque = motor;
        w->brakeTorque = brake;
    }
}

class WheelColliderTest : public test::PhysicsFixture {};

// A wheel's model is posed from its wheel object's own rotation, which need not match the
// body's: parts are turned to face the camera. Whatever the turn, a rolling wheel spins about
// the body's axle (world x here) only, and a wheel that has not spun keeps its rest rotation.
TEST_F(WheelColliderTest, PoseSpinsAboutTheAxleWhateverTheWheelObjectsTurn)
{
    Ground(0);
    const Cart cart = MakeCart(scene(), {0, 1, 0});
    for (float yaw : {0.0f, -90.0f, 90.0f}) {
        SCOPED_TRACE(yaw);
        WheelCollider& wheel = *cart.wheels[0];
        wheel.transform().SetLocalEulerAngles({0, yaw, 0});
        const Quaternion rest = wheel.transform().rotation();
        Vector3 pos;
        Quaternion rot;
        wheel.GetWorldPose(pos, rot);
        const Quaternion atStart = rot * glm::inverse(rest);  // what the spin so far adds
        SetTorques(cart, 40, 0);
        RunSeconds(0.3f);
        wheel.GetWorldPose(pos, rot);
        const Quaternion turn = rot * glm::inverse(wheel.transform().rotation()) * glm::inverse(atStart);
        const Vector3 axis(turn.x, turn.y, turn.z);
        ASSERT_GT(glm::length(axis), 0.05f) << "the wheel turned";
        EXPECT_GT(std::abs(glm::normalize(axis).x), 0.9999f) << "about the axle, not sideways";
        // Rolling forward (+z) turns the top forward: positive about +x.
        EXPECT_GT(axis.x * turn.w, 0);
        SetTorques(cart, 0, 0);
    }
    // Not spun yet: the pose keeps the object's rotation exactly and hangs straight below it.
    GameObject& loose = Object("loose", {0, 3, 0}, &cart.root->transform());
    loose.transform().SetLocalEulerAngles({0, -90, 0});
    WheelCollider& fresh = loose.AddComponent<WheelCollider>();
    Vector3 pos;
    Quaternion rot;
    fresh.GetWorldPose(pos, rot);
    EXPECT_EQ(rot, loose.transform().rotation());
    EXPECT_LT(glm::distance(pos, loose.transform().position() - cart.root->transform().up() * fresh.suspensionDistance), 1e-5f);
}

TEST_F(WheelColliderTest, SuspensionHoldsTheCartThenMotorDrivesAndBrakeStops)
{
    Ground(0);
    const Cart cart = MakeCart(scene(), {0, 1, 0});
    RunSeconds(2);
    for (WheelCollider* w : cart.wheels) {
        EXPECT_TRUE(w->isGrounded());
        Vector3 pos;
        Quaternion rot;
        w->GetWorldPose(pos, rot);
        EXPECT_NEAR(pos.y, Radius, 0.01f) << "the wheel's model sits on the ground";
    }
    EXPECT_NEAR(cart.root->transform().position().y, RideHeight, 0.01f);
    EXPECT_LT(glm::length(cart.body->velocity()), 0.02f);

    // 60 N m on a 0.3 m wheel is 200 N each: 4 m/s² on 100 kg.
    SetTorques(cart, 60, 0);
    RunSeconds(1);
    EXPECT_NEAR(cart.body->velocity().z, 4.0f, 0.1f);
    EXPECT_GT(cart.root->transform().position().z, 1.5f);
    EXPECT_GT(cart.wheels[0]->rpm(), 0);
    EXPECT_NEAR(cart.root->transform().position().x, 0, 1e-6f);

    SetTorques(cart, 0, 500);
    RunSeconds(1.5f);
    EXPECT_NEAR(cart.body->velocity().z, 0, 0.05f) << "stopped, and not rolling back";
    EXPECT_NEAR(cart.root->transform().position().y, RideHeight, 0.02f);
}

TEST_F(WheelColliderTest, WheelsDriveTheBodyTheyAreMovedTo)
{
    Ground(0);
    const Cart cart = MakeCart(scene(), {0, RideHeight, 0});
    GameObject& sled = Object("sled", {0, 0.1f, 20});
    Rigidbody& sledBody = Body(sled, Mass);
    Box(sled, {1, 0.2f, 3});
    RunSeconds(1);
    ASSERT_NEAR(sled.transform().position().y, 0.1f, 0.01f);

    // The wheels go to the sled, mounted 0.3 m above its centre.
    for (WheelCollider* w : cart.wheels) {
        const float z = w->transform().localPosition().z;
        w->transform().SetParent(&sled.transform(), false);
        w->transform().SetLocalPosition({0, 0.3f, z});
    }
    RunSeconds(2);
    EXPECT_NEAR(sled.transform().position().y, RideHeight - 0.3f, 0.01f) << "the sled now stands on the wheels";
    EXPECT_NEAR(cart.root->transform().position().y, 0.1f, 0.01f) << "the cart lies on its deck";

    SetTorques(cart, 60, 0);
    RunSeconds(1);
    EXPECT_GT(sledBody.velocity().z, 2.0f);
    EXPECT_NEAR(cart.body->velocity().z, 0, 0.05f);
}

// A wheel keeps the body it drives from step to step: switched off, the body leaves the world
// and its wheels spin free in the air; switched on again, they stand it up and drive it.
TEST_F(WheelColliderTest, WheelsOfABodySwitchedOffSpinFreeAndDriveItWhenItIsBack)
{
    Ground(0);
    const Cart cart = MakeCart(scene(), {0, RideHeight, 0});
    RunSeconds(1);
    ASSERT_TRUE(cart.wheels[0]->isGrounded());

    cart.body->SetEnabled(false);
    SetTorques(cart, 60, 0);
    RunSeconds(0.5f);
    for (WheelCollider* w : cart.wheels) {
        EXPECT_FALSE(w->isGrounded());
        EXPECT_GT(w->rpm(), 0) << "the motor spins a wheel in the air";
    }
    EXPECT_NEAR(cart.root->transform().position().z, 0, 1e-6f);

    cart.body->SetEnabled(true);
    RunSeconds(1);
    EXPECT_TRUE(cart.wheels[0]->isGrounded());
    EXPECT_GT(cart.body->velocity().z, 2.0f);
}

// Positions and rotations after a drive with a crash, in a fresh scene each time.
std::vector<float> RecordRun()
{
    Scene scene("determinism", 0);
    GameObject& ground = scene.CreateGameObject("ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().size = {20, 1, 400};
    GameObject& wall = scene.CreateGameObject("wall");
    wall.transform().SetPosition({0, 0.5f, 6});
    wall.AddComponent<BoxCollider>().size = {2, 1, 0.5f};
    const Cart cart = MakeCart(scene, {0, 1, 0});
    SetTorques(cart, 80, 0);
    GameObject& crate = scene.CreateGameObject("crate");
    crate.transform().SetPosition({0, 3, 2});
    crate.transform().SetRotation(Math::Euler(30, 0, 0));
    crate.AddComponent<Rigidbody>().SetMass(20);
    crate.AddComponent<BoxCollider>();
    PhysicsWorld& world = scene.System<PhysicsWorld>();
    std::vector<float> out;
    for (int step = 0; step < 200; ++step) {
        world.FixedStep(test::Step);
        for (const GameObject* o : {cart.root, &crate}) {
            const Vector3 p = o->transform().position();
            const Quaternion q = o->transform().rotation();
            out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
        }
    }
    return out;
}

TEST_F(WheelColliderTest, SameInputsGiveBitIdenticalRuns)
{
    const std::vector<float> first = RecordRun();
    const std::vector<float> second = RecordRun();
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    EXPECT_GT(first[first.size() - 12], 3.0f) << "the cart drove on to the wall";
}

}  // namespace
}  // namespace bc
