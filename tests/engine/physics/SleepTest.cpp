// Bodies that may sleep leave the simulation once at rest and come back when anything asks
// them to move; bodies that may not (the default, a driven vehicle) never doze off.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/math/Math.h"
#include "engine/physics/PhysicsFixture.h"

namespace bc {
namespace {

class SleepTest : public test::PhysicsFixture {
protected:
    SleepTest() { Ground(0, {20, 1, 20}); }

    Rigidbody& Crate(float z, bool canSleep)
    {
        GameObject& crate = Object("crate", {0, 0.6f, z});
        Rigidbody& body = Body(crate, 5);
        body.SetCanSleep(canSleep);
        Box(crate, {1, 1, 1});
        return body;
    }
};

TEST_F(SleepTest, OnlyABodyThatMaySleepFallsAsleepAtRest)
{
    Rigidbody& debris = Crate(-3, true);
    Rigidbody& vehicle = Crate(3, false);
    RunSeconds(4);
    EXPECT_TRUE(debris.IsSleeping());
    EXPECT_FALSE(vehicle.IsSleeping());
    EXPECT_NEAR(debris.transform().position().y, 0.5f, 0.02f);

    // Asleep it stays exactly where it came to rest.
    const Vector3 rest = debris.transform().position();
    RunSeconds(1);
    EXPECT_EQ(debris.transform().position(), rest);

    // Allowed no more, it is awake at once and stays so.
    debris.SetCanSleep(false);
    RunFrames(2);
    EXPECT_FALSE(debris.IsSleeping());
    RunSeconds(4);
    EXPECT_FALSE(debris.IsSleeping());
}

struct WakeCase {
    std::string name;
    std::function<void(Rigidbody&)> nudge;
};

TEST_F(SleepTest, ForcesVelocitiesAndMovesWakeASleepingBody)
{
    const WakeCase cases[] = {
        {"AddForce", [](Rigidbody& b) { b.AddForce({0, 2000, 0}); }},
        {"AddForceAtPosition", [](Rigidbody& b) { b.AddForceAtPosition({0, 2000, 0}, b.worldCenterOfMass()); }},
        {"AddTorque", [](Rigidbody& b) { b.AddTorque({100, 0, 0}); }},
        {"SetVelocity", [](Rigidbody& b) { b.SetVelocity({0, 0, 3}); }},
        {"SetAngularVelocity", [](Rigidbody& b) { b.SetAngularVelocity({3, 0, 0}); }},
        {"moved", [](Rigidbody& b) { b.transform().SetPosition({0, 3, 0}); }},
    };
    for (const WakeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rigidbody& body = Crate(0, true);
        RunSeconds(4);
        ASSERT_TRUE(body.IsSleeping());
        c.nudge(body);
        const Vector3 pos = body.transform().position();
        const Quaternion rot = body.transform().rotation();
        RunFrames(3);
        EXPECT_FALSE(body.IsSleeping());
        // Simulated again, and its object follows.
        const float moved = glm::length(body.transform().position() - pos);
        const float turned = glm::degrees(glm::angle(glm::inverse(rot) * body.transform().rotation()));
        EXPECT_TRUE(moved > 0.02f || turned > 0.5f) << "moved " << moved << " m, turned " << turned << " deg";
        GameObject::Destroy(&body.gameObject());
        RunFrames(1);
    }
}

TEST_F(SleepTest, ASleepingBodyIsWokenByWhatHitsIt)
{
    Rigidbody& debris = Crate(0, true);
    RunSeconds(4);
    ASSERT_TRUE(debris.IsSleeping());
    GameObject& ram = Object("ram", {0, 0.6f, -3});
    Rigidbody& ramBody = Body(ram, 50);
    Box(ram, {1, 1, 1});
    ramBody.SetVelocity({0, 0, 10});
    RunSeconds(1.5f);
    EXPECT_GT(debris.transform().position().z, 0.3f) << "the object follows the woken body";
}

}  // namespace
}  // namespace bc
