// One fixed step of the game scene with the assembled starter vehicle driving on the test track,
// against a bare Bullet world holding the same bodies: the difference is what our layer over the
// physics library costs (syncing colliders, projecting onto the track, the vehicle's own
// components). BM_StarterStepVsBareWorld times both in turn and reports their ratio.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <vector>

#include "messaging/GameEvents.h"
#include "vehicle/VehicleWrapper.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "support/HeadlessGame.h"

namespace bc {
namespace {

constexpr float Step = 0.02f;
// Steps per repetition: ten seconds of driving, which the test track has room for.
constexpr int Steps = 500;

btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }

// The game with the starter vehicle assembled, settled on the track and driving.
struct DrivingGame {
    DrivingGame()
    {
        Log::SetLevel(LogLevel::Warn);
        game.RunFrames(2);  // the starter layout assembles on the first frame
        wrapper = game.scene().FindObjectOfType<VehicleWrapper>(true);
        game.RunFrames(60);  // settle
        game.input.Press({640, 360});
        game.RunFrames(1);
        game.Resolve<SignalBus>().Fire<GameStartEvent>();
        game.RunFrames(30);  // under way
    }
    // What the engine does in one fixed step: the components' FixedUpdate, then the systems.
    void FixedStep()
    {
        Components();
        Systems();
    }
    void Components()
    {
        Time::SetInFixedStep(true);
        game.scene().RunStarts();
        game.scene().FixedUpdate();
    }
    void Systems()
    {
        game.scene().ForEachSystem([](SceneSystem& system) { system.FixedStep(Step); });
        Time::SetInFixedStep(false);
    }
    Rigidbody* body() const { return wrapper ? wrapper->VehicleRigidbody() : nullptr; }

    test::HeadlessGame game;
    VehicleWrapper* wrapper = nullptr;
};

// Where the vehicle is: its centre of mass, turn and speeds.
struct BodyState {
    Vector3 center;
    Quaternion rotation;
    Vector3 velocity, angularVelocity;
};

BodyState StateOf(const Rigidbody& body)
{
    return {body.worldCenterOfMass(), body.transform().rotation(), body.velocity(), body.angularVelocity()};
}

// The same bodies in Bullet alone: the vehicle's boxes in one compound with the vehicle's mass
// about the same centre, held to the plane as ours is, one suspension ray per wheel, and the
// track's triangles as a static mesh. Follow puts the body where ours is before a step, so that
// both worlds meet the same contacts with the track.
struct BareWorld {
    explicit BareWorld(const DrivingGame& source)
    {
        world.setGravity(btVector3(0, -9.81f, 0));
        Rigidbody* body = source.body();
        const Transform& root = body->transform();
        const Quaternion inverse = glm::inverse(root.rotation());
        const Vector3 center = body->worldCenterOfMass();
        for (BoxCollider* box : source.game.scene().FindObjectsOfType<BoxCollider>()) {
            if (box->attachedRigidbody() != body) continue;
            const Transform& t = box->transform();
            auto shape = std::make_unique<btBoxShape>(ToBt(0.5f * t.lossyScale() * box->size));
            const Quaternion q = inverse * t.rotation();
            const Vector3 p = inverse * (t.TransformPoint(box->center) - center);
            compound.addChildShape(btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBt(p)), shape.get());
            boxes.push_back(std::move(shape));
        }
        for (WheelCollider* wheel : source.game.scene().FindObjectsOfType<WheelCollider>()) {
            if (wheel->attachedRigidbody() != body) continue;
            wheels.push_back({inverse * (wheel->transform().position() - center), wheel->radius + wheel->suspensionDistance,
                              wheel->spring, wheel->damper});
        }
        btVector3 inertia;
        compound.calculateLocalInertia(body->mass(), inertia);
        btRigidBody::btRigidBodyConstructionInfo info(body->mass(), nullptr, &compound, inertia);
        vehicle = std::make_unique<btRigidBody>(info);
        vehicle->setLinearFactor(btVector3(0, 1, 1));
        vehicle->setAngularFactor(btVector3(1, 0, 0));
        vehicle->forceActivationState(DISABLE_DEACTIVATION);
        Follow(StateOf(*body));
        world.addRigidBody(vehicle.get());

        for (MeshCollider* slab : source.game.scene().FindObjectsOfType<MeshCollider>()) {
            const Matrix4 m = slab->transform().localToWorldMatrix();
            const auto& v = slab->mesh->vertices;
            const auto& idx = slab->mesh->indices;
            for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
                const auto at = [&](int k) { return ToBt(Vector3(m * Vector4(v[static_cast<std::size_t>(k)], 1.0f))); };
                triangles.addTriangle(at(idx[i]), at(idx[i + 1]), at(idx[i + 2]));
            }
        }
        track = std::make_unique<btBvhTriangleMeshShape>(&triangles, true);
        btRigidBody::btRigidBodyConstructionInfo trackInfo(0, nullptr, track.get());
        ground = std::make_unique<btRigidBody>(trackInfo);
        world.addRigidBody(ground.get());
    }
    ~BareWorld()
    {
        world.removeRigidBody(ground.get());
        world.removeRigidBody(vehicle.get());
    }

    void Follow(const BodyState& state)
    {
        const Quaternion& r = state.rotation;
        vehicle->setCenterOfMassTransform(btTransform(btQuaternion(r.x, r.y, r.z, r.w), ToBt(state.center)));
        vehicle->setLinearVelocity(ToBt(state.velocity));
        vehicle->setAngularVelocity(ToBt(state.angularVelocity));
    }

    void FixedStep()
    {
        const btTransform& pose = vehicle->getCenterOfMassTransform();
        const btVector3 down = -pose.getBasis().getColumn(1);
        for (const Wheel& w : wheels) {
            const btVector3 from = pose * ToBt(w.mount);
            const btVector3 to = from + down * w.length;
            btCollisionWorld::ClosestRayResultCallback hit(from, to);
            // Only the track stands a wheel, as in ours: the ray starts inside the vehicle.
            hit.m_collisionFilterMask = btBroadphaseProxy::StaticFilter;
            world.rayTest(from, to, hit);
            if (!hit.hasHit()) continue;
            const btVector3 arm = hit.m_hitPointWorld - pose.getOrigin();
            const float compression = w.length * (1.0f - hit.m_closestHitFraction);
            const float closing = -vehicle->getVelocityInLocalPoint(arm).dot(-down);
            const float force = std::max(w.spring * compression + w.damper * closing, 0.0f);
            vehicle->applyForce(-down * force, arm);
        }
        world.stepSimulation(Step, 0, Step);
    }

    struct Wheel {
        Vector3 mount;
        float length, spring, damper;
    };
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btCompoundShape compound;
    std::vector<std::unique_ptr<btBoxShape>> boxes;
    std::vector<Wheel> wheels;
    std::unique_ptr<btRigidBody> vehicle;
    btTriangleMesh triangles;
    std::unique_ptr<btBvhTriangleMeshShape> track;
    std::unique_ptr<btRigidBody> ground;
};

void BM_StarterVehicleStep(benchmark::State& state)
{
    DrivingGame game;
    if (!game.body()) {
        state.SkipWithError("no starter vehicle");
        return;
    }
    for (auto _ : state) game.FixedStep();
}
BENCHMARK(BM_StarterVehicleStep)->Unit(benchmark::kMicrosecond)->Iterations(Steps)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_BareWorldStep(benchmark::State& state)
{
    DrivingGame game;
    if (!game.body()) {
        state.SkipWithError("no starter vehicle");
        return;
    }
    BareWorld bare(game);
    state.counters["wheels"] = static_cast<double>(bare.wheels.size());
    state.counters["boxes"] = static_cast<double>(bare.boxes.size());
    // The path our vehicle drives, step by step, for the bare body to follow.
    std::vector<BodyState> path;
    for (int i = 0; i < Steps; ++i) {
        path.push_back(StateOf(*game.body()));
        game.FixedStep();
    }
    std::size_t next = 0;
    for (auto _ : state) {
        bare.Follow(path[next++ % path.size()]);
        bare.FixedStep();
    }
}
BENCHMARK(BM_BareWorldStep)->Unit(benchmark::kMicrosecond)->Iterations(Steps)->Repetitions(5)->ReportAggregatesOnly(true);

// Both in turn, step by step, so that the ratio is read under the same machine load.
void BM_StarterStepVsBareWorld(benchmark::State& state)
{
    DrivingGame game;
    if (!game.body()) {
        state.SkipWithError("no starter vehicle");
        return;
    }
    BareWorld bare(game);
    using Clock = std::chrono::steady_clock;
    double components = 0, ours = 0, theirs = 0;
    const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    for (auto _ : state) {
        const BodyState before = StateOf(*game.body());
        const auto t0 = Clock::now();
        game.Components();
        const auto t1 = Clock::now();
        game.Systems();
        const auto t2 = Clock::now();
        bare.Follow(before);
        bare.FixedStep();
        const auto t3 = Clock::now();
        components += seconds(t1 - t0);
        ours += seconds(t2 - t0);
        theirs += seconds(t3 - t2);
        state.SetIterationTime(seconds(t3 - t0));
    }
    const double n = static_cast<double>(state.iterations());
    // The scene's step split into the components' FixedUpdate and the physics world's step.
    state.counters["components_us"] = components / n * 1e6;
    state.counters["scene_us"] = ours / n * 1e6;
    state.counters["bare_us"] = theirs / n * 1e6;
    state.counters["ratio"] = theirs > 0 ? ours / theirs : 0.0;
}
BENCHMARK(BM_StarterStepVsBareWorld)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(Steps)
    ->Repetitions(5)
    ->UseManualTime()
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace bc
