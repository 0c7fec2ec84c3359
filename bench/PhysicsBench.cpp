// Cost of one fixed physics step of an assembled vehicle: a compound body of N box parts on
// two raycast wheels, resting on static ground. "PhysicsWorld" is the whole engine step (sync
// of the compound, forces, wheels, the simulation, write-back, contact reports); "BareBullet"
// is the least the same scene costs in Bullet alone: the same compound stepped, with the two
// suspension rays and forces written by hand. The ratio of the two is the engine's overhead.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Scene.h"

namespace bc {
namespace {

constexpr float kStep = 0.02f;
constexpr float kMass = 600;
constexpr float kSpring = 35000, kDamper = 4500, kRadius = 0.3f, kTravel = 0.2f;

// Parts laid out in rows of three along z, as on a construction grid, a metre apart.
Vector3 PartPosition(int i) { return {0, static_cast<float>(i / 6) * 1.0f, static_cast<float>(i % 6) - 2.5f}; }

void BM_PhysicsWorldStep(benchmark::State& state)
{
    const int parts = static_cast<int>(state.range(0));
    Scene scene("bench", 0);
    GameObject& ground = scene.CreateGameObject("ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().size = {4, 1, 40};
    GameObject& root = scene.CreateGameObject("vehicle");
    root.transform().SetPosition({0, 1, 0});
    root.AddComponent<Rigidbody>().SetMass(kMass);
    for (int i = 0; i < parts; ++i) {
        GameObject& part = scene.CreateGameObject("part", &root.transform());
        part.transform().SetLocalPosition(PartPosition(i) + Vector3(0, 0.6f, 0));
        part.AddComponent<BoxCollider>().size = {1, 1, 1};
    }
    for (float z : {-2.5f, 2.5f}) {
        GameObject& w = scene.CreateGameObject("wheel", &root.transform());
        w.transform().SetLocalPosition({0, 0, z});
        WheelCollider& wheel = w.AddComponent<WheelCollider>();
        wheel.radius = kRadius;
        wheel.suspensionDistance = kTravel;
        wheel.spring = kSpring;
        wheel.damper = kDamper;
    }
    PhysicsWorld& world = scene.System<PhysicsWorld>();
    for (int i = 0; i < 200; ++i) world.FixedStep(kStep);  // settle on the wheels
    for (auto _ : state) world.FixedStep(kStep);
    state.counters["y"] = root.transform().position().y;
}
BENCHMARK(BM_PhysicsWorldStep)->Arg(6)->Arg(30);

// Pieces knocked off earlier lie on the ground beside the track: once at rest they sleep, so
// the step should cost about what it costs without them (pieces 0 against 40), and far less
// than the same pieces kept awake (may sleep 0), as every body was before.
void BM_PhysicsWorldStepRestingDebris(benchmark::State& state)
{
    const int pieces = static_cast<int>(state.range(0));
    const bool maySleep = state.range(1) != 0;
    Scene scene("bench", 0);
    GameObject& ground = scene.CreateGameObject("ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().size = {4, 1, 200};
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < pieces; ++i) {
        GameObject& piece = scene.CreateGameObject("debris");
        piece.transform().SetPosition({0, 0.6f, static_cast<float>(i) * 2.0f - 40.0f});
        Rigidbody& body = piece.AddComponent<Rigidbody>();
        body.SetMass(100);
        body.SetCanSleep(maySleep);
        piece.AddComponent<BoxCollider>().size = {1, 1, 1};
        bodies.push_back(&body);
    }
    PhysicsWorld& world = scene.System<PhysicsWorld>();
    for (int i = 0; i < 300; ++i) world.FixedStep(kStep);  // come to rest and fall asleep
    for (auto _ : state) world.FixedStep(kStep);
    int asleep = 0;
    for (const Rigidbody* body : bodies) asleep += body->IsSleeping() ? 1 : 0;
    state.counters["asleep"] = asleep;
}
BENCHMARK(BM_PhysicsWorldStepRestingDebris)->ArgNames({"pieces", "may_sleep"})->Args({0, 1})->Args({40, 1})->Args({40, 0});

void BM_BareBulletStep(benchmark::State& state)
{
    const int parts = static_cast<int>(state.range(0));
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.81f, 0));
    // As our world is set up: a static object's bounds are not refreshed every step, and every
    // surface has the friction that makes 0.6 for a pair.
    world.setForceUpdateAllAabbs(false);
    constexpr float friction = 0.7746f;

    btBoxShape groundShape(btVector3(2, 0.5f, 20));
    btRigidBody::btRigidBodyConstructionInfo groundInfo(0, nullptr, &groundShape);
    groundInfo.m_friction = friction;
    btRigidBody groundBody(groundInfo);
    groundBody.getWorldTransform().setOrigin(btVector3(0, -0.5f, 0));
    world.addRigidBody(&groundBody);

    btBoxShape partShape(btVector3(0.5f, 0.5f, 0.5f));
    btCompoundShape compound;
    btVector3 centre(0, 0, 0);
    for (int i = 0; i < parts; ++i) {
        const Vector3 p = PartPosition(i) + Vector3(0, 0.6f, 0);
        centre += btVector3(p.x, p.y, p.z) / static_cast<float>(parts);
    }
    for (int i = 0; i < parts; ++i) {
        const Vector3 p = PartPosition(i) + Vector3(0, 0.6f, 0);
        compound.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z) - centre), &partShape);
    }
    btVector3 inertia;
    compound.calculateLocalInertia(kMass, inertia);
    btRigidBody::btRigidBodyConstructionInfo bodyInfo(kMass, nullptr, &compound, inertia);
    bodyInfo.m_friction = friction;
    btRigidBody body(bodyInfo);
    body.getWorldTransform().setOrigin(btVector3(0, 1, 0) + centre);
    body.setLinearFactor(btVector3(0, 1, 1));
    body.setAngularFactor(btVector3(1, 0, 0));
    // Turning about one axis only, it has no gyroscopic forces to work out (nor has ours).
    body.setFlags(body.getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    body.setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(&body);

    const auto step = [&] {
        const btTransform& t = body.getCenterOfMassTransform();
        const btVector3 down = -t.getBasis().getColumn(1);
        for (float z : {-2.5f, 2.5f}) {
            const btVector3 from = t(btVector3(0, 0, z) - centre);
            const btVector3 to = from + down * (kTravel + kRadius);
            btCollisionWorld::ClosestRayResultCallback ray(from, to);
            world.rayTest(from, to, ray);
            if (!ray.hasHit()) continue;
            const btVector3 rel = ray.m_hitPointWorld - body.getCenterOfMassPosition();
            const float compression = (1 - ray.m_closestHitFraction) * (kTravel + kRadius);
            const float closing = -body.getVelocityInLocalPoint(rel).dot(ray.m_hitNormalWorld);
            body.applyForce(ray.m_hitNormalWorld * (kSpring * compression + kDamper * 0.2f * closing), rel);
        }
        world.stepSimulation(kStep, 0, kStep);
    };
    for (int i = 0; i < 200; ++i) step();
    for (auto _ : state) step();
    state.counters["y"] = body.getCenterOfMassPosition().y() - centre.y();
    world.removeRigidBody(&body);
    world.removeRigidBody(&groundBody);
}
BENCHMARK(BM_BareBulletStep)->Arg(6)->Arg(30);

}  // namespace
}  // namespace bc
