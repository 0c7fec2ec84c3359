// Worlds share what holds none of a world's state: the collision configuration with its pools
// of contacts and pair algorithms, and a track's triangles and tree. A world made after another
// has ended, or beside one still stepping, must step exactly as the first one did: no
// contacts, pairs or solver state may reach it from the other.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/physics/PhysicsFixture.h"
#include "engine/scene/Scene.h"

namespace bc {
namespace {

// A slope of triangles onto a ground box, and a two-box body thrown onto it turned and spinning:
// it slides, tumbles and meets both, and passes through a trigger on the way.
class Tumble {
public:
    Tumble() : _scene("tumble", 0)
    {
        auto slope = std::make_shared<TriangleMesh>();
        slope->vertices = {{-3, 3, -4}, {3, 3, -4}, {3, 0, 4}, {-3, 0, 4}};
        slope->indices = {0, 2, 1, 0, 3, 2};
        _scene.CreateGameObject("slope").AddComponent<MeshCollider>().mesh = slope;
        GameObject& ground = _scene.CreateGameObject("ground");
        ground.transform().SetPosition({0, -0.5f, 10});
        ground.AddComponent<BoxCollider>().size = {6, 1, 20};
        GameObject& gate = _scene.CreateGameObject("gate");
        gate.transform().SetPosition({0, 0.5f, 6});
        BoxCollider& trigger = gate.AddComponent<BoxCollider>();
        trigger.size = {6, 2, 0.5f};
        trigger.isTrigger = true;

        GameObject& body = _scene.CreateGameObject("body");
        body.transform().SetPosition({0, 4.5f, -3});
        body.transform().SetRotation(Math::Euler(25, 0, 0));
        _body = &body.AddComponent<Rigidbody>();
        _body->SetMass(40);
        body.AddComponent<BoxCollider>().size = {1, 0.5f, 2};
        GameObject& cab = _scene.CreateGameObject("cab", &body.transform());
        cab.transform().SetLocalPosition({0, 0.5f, -0.5f});
        cab.AddComponent<BoxCollider>().size = {0.8f, 0.6f, 0.8f};
        _contacts = &body.AddComponent<test::ContactRecorder>();
        _body->SetVelocity({0, 0, 5});
        _body->SetAngularVelocity({4, 0, 0});
    }

    void Steps(int count)
    {
        for (int i = 0; i < count; ++i) _scene.System<PhysicsWorld>().FixedStep(test::Step);
    }

    // Compared exactly: the same steps from the same start give the same bits.
    void ExpectSameAs(const Tumble& first) const
    {
        EXPECT_EQ(_body->transform().position(), first._body->transform().position());
        EXPECT_EQ(_body->transform().rotation(), first._body->transform().rotation());
        EXPECT_EQ(_body->velocity(), first._body->velocity());
        EXPECT_EQ(_body->angularVelocity(), first._body->angularVelocity());
        EXPECT_EQ(_contacts->collisions.size(), first._contacts->collisions.size());
        EXPECT_EQ(_contacts->triggers.size(), first._contacts->triggers.size());
    }

    const test::ContactRecorder& contacts() const { return *_contacts; }

private:
    Scene _scene;
    Rigidbody* _body = nullptr;
    test::ContactRecorder* _contacts = nullptr;
};

constexpr int Steps = 250;

TEST(WorldReuseTest, AWorldStepsAsTheFirstDidAfterOneEndedAndBesideOneStepping)
{
    Physics::SetGravity({0, -test::G, 0});
    auto first = std::make_unique<Tumble>();
    first->Steps(Steps);
    // The run means something only if it met the slope, the ground and the gate.
    ASSERT_GE(first->contacts().collisions.size(), 2u);
    ASSERT_GE(first->contacts().triggers.size(), 1u);

    {
        SCOPED_TRACE("made after one that ended");
        auto ended = std::make_unique<Tumble>();
        ended->Steps(Steps / 2);
        ended.reset();  // gone in mid-run, its contacts and pairs with it
        Tumble again;
        again.Steps(Steps);
        again.ExpectSameAs(*first);
    }
    {
        SCOPED_TRACE("made beside one still stepping, steps interleaved");
        Tumble older;
        older.Steps(Steps / 2);
        Tumble younger;
        for (int i = 0; i < Steps / 2; ++i) {
            younger.Steps(1);
            older.Steps(1);
        }
        younger.Steps(Steps - Steps / 2);
        older.ExpectSameAs(*first);
        younger.ExpectSameAs(*first);
    }
}

}  // namespace
}  // namespace bc
