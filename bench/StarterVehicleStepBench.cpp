// One fixed step of the game scene with the assembled starter vehicle driving on the test track,
// against a bare Bullet world holding the same bodies: the difference is what our layer over the
// physics library costs (syncing colliders, projecting onto the track, the vehicle's own
// components). BM_StarterStepVsBareWorld times both in turn and reports their ratio, with the
// components ("ratio") and for the physics world's step alone ("physics_ratio").
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "messaging/GameEvents.h"
#include "vehicle/VehicleWrapper.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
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
    // Out of line, so that a profiler can tell the measured step from the set-up
    // (valgrind --tool=callgrind --toggle-collect='*DrivingGame::Components*' ...).
    [[gnu::noinline]] void Components()
    {
        Time::SetInFixedStep(true);
        game.scene().RunStarts();
        game.scene().FixedUpdate();
    }
    [[gnu::noinline]] void Systems()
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

// The same bodies in Bullet alone, set up as our world sets them up: the vehicle's boxes in one
// compound with the vehicle's mass about the same centre, held to the plane as ours is (and so
// without gyroscopic forces), every static collider of the scene as an object of its own at its
// collider's pose (the track's slabs as triangle meshes, the pit and finish boxes, the pickups'
// spheres as objects without contact response), the same margins, frictions and layer groups,
// and one suspension ray per wheel against the wheel's layers. Follow puts the body where ours is
// before a step, so that both worlds meet the same contacts with the track.
struct BareWorld {
    explicit BareWorld(const DrivingGame& source)
    {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        Rigidbody* body = source.body();
        const Transform& root = body->transform();
        const Quaternion inverse = glm::inverse(root.rotation());
        const Vector3 center = body->worldCenterOfMass();
        int vehicleGroup = 0;
        for (BoxCollider* box : source.game.scene().FindObjectsOfType<BoxCollider>()) {
            if (box->attachedRigidbody() != body) continue;
            const Transform& t = box->transform();
            btCollisionShape* shape = Box(glm::abs(t.lossyScale() * box->size));
            const Quaternion q = inverse * t.rotation();
            const Vector3 p = inverse * (t.TransformPoint(box->center) - center);
            compound.addChildShape(btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBt(p)), shape);
            vehicleGroup |= LayerBit(box->gameObject().layer());
            ++boxes;
        }
        for (WheelCollider* wheel : source.game.scene().FindObjectsOfType<WheelCollider>()) {
            if (wheel->attachedRigidbody() != body) continue;
            wheels.push_back({inverse * (wheel->transform().position() - center), wheel->radius + wheel->suspensionDistance,
                              wheel->spring, wheel->damper, wheel->layerMask});
        }
        btVector3 inertia;
        compound.calculateLocalInertia(body->mass(), inertia);
        btRigidBody::btRigidBodyConstructionInfo info(body->mass(), nullptr, &compound, inertia);
        info.m_friction = SurfaceFriction;
        vehicle = std::make_unique<btRigidBody>(info);
        vehicle->setLinearFactor(btVector3(0, 1, 1));
        vehicle->setAngularFactor(btVector3(1, 0, 0));
        vehicle->setFlags(vehicle->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
        vehicle->forceActivationState(DISABLE_DEACTIVATION);
        Follow(StateOf(*body));
        world.addRigidBody(vehicle.get(), vehicleGroup, -1);

        for (Collider* c : source.game.scene().FindObjectsOfType<Collider>()) {
            if (c->attachedRigidbody()) continue;
            const Transform& t = c->transform();
            const Vector3 scale = glm::abs(t.lossyScale());
            btCollisionShape* shape = nullptr;
            if (auto* box = dynamic_cast<BoxCollider*>(c)) {
                shape = Box(glm::abs(box->size) * scale);
            } else if (auto* sphere = dynamic_cast<SphereCollider*>(c)) {
                shapes.push_back(std::make_unique<btSphereShape>(std::abs(sphere->radius) * std::max({scale.x, scale.y, scale.z})));
                shape = shapes.back().get();
            } else if (auto* slab = dynamic_cast<MeshCollider*>(c); slab && slab->mesh) {
                auto triangles = std::make_unique<btTriangleMesh>();
                const auto& v = slab->mesh->vertices;
                const auto& idx = slab->mesh->indices;
                const auto at = [&](int k) { return ToBt(v[static_cast<std::size_t>(k)] * scale); };
                for (std::size_t i = 0; i + 2 < idx.size(); i += 3) triangles->addTriangle(at(idx[i]), at(idx[i + 1]), at(idx[i + 2]));
                shapes.push_back(std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true));
                meshes.push_back(std::move(triangles));
                shape = shapes.back().get();
            }
            if (!shape) continue;
            const Vector3 p = t.TransformPoint(c->center);
            const Quaternion q = t.rotation();
            btRigidBody::btRigidBodyConstructionInfo staticInfo(0, nullptr, shape);
            staticInfo.m_friction = SurfaceFriction;
            staticInfo.m_startWorldTransform = btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBt(p));
            auto object = std::make_unique<btRigidBody>(staticInfo);
            if (c->isTrigger) object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            world.addRigidBody(object.get(), LayerBit(c->gameObject().layer()), -1);
            statics.push_back({Ref<Collider>(c), std::move(object)});
        }
    }
    ~BareWorld()
    {
        for (auto& s : statics)
            if (s.object->isInWorld()) world.removeRigidBody(s.object.get());
        world.removeRigidBody(vehicle.get());
    }

    // A pickup that ours has collected leaves the bare world too: otherwise the vehicle would
    // drive through every coin, deep inside its sphere step after step, as ours never does.
    void Prune()
    {
        for (auto& s : statics)
            if (s.object->isInWorld() && !(s.collider && s.collider->isActiveAndEnabled())) world.removeRigidBody(s.object.get());
    }

    void Follow(const BodyState& state)
    {
        const Quaternion& r = state.rotation;
        vehicle->setCenterOfMassTransform(btTransform(btQuaternion(r.x, r.y, r.z, r.w), ToBt(state.center)));
        vehicle->setLinearVelocity(ToBt(state.velocity));
        vehicle->setAngularVelocity(ToBt(state.angularVelocity));
    }

    [[gnu::noinline]] void FixedStep()
    {
        const btTransform& pose = vehicle->getCenterOfMassTransform();
        const btVector3 down = -pose.getBasis().getColumn(1);
        for (const Wheel& w : wheels) {
            const btVector3 from = pose * ToBt(w.mount);
            const btVector3 to = from + down * w.length;
            btCollisionWorld::ClosestRayResultCallback hit(from, to);
            // What the wheel stands on, as in ours; the vehicle is on none of those layers.
            hit.m_collisionFilterGroup = -1;
            hit.m_collisionFilterMask = w.layerMask;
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

    // As our world makes them: a box never thinner than a millimetre, its margin taken from
    // inside and at most a fifth of its thinnest half extent.
    btCollisionShape* Box(const Vector3& size)
    {
        const btVector3 half(std::max(size.x * 0.5f, 1e-3f), std::max(size.y * 0.5f, 1e-3f), std::max(size.z * 0.5f, 1e-3f));
        auto box = std::make_unique<btBoxShape>(half);
        box->setMargin(std::min(0.04f, 0.2f * half[half.minAxis()]));
        shapes.push_back(std::move(box));
        return shapes.back().get();
    }
    static int LayerBit(int layer) { return layer >= 0 && layer < 32 ? static_cast<int>(1u << layer) : 1; }

    // Our world's friction of every surface: the usual 0.6 for a pair, once multiplied.
    static constexpr float SurfaceFriction = 0.7746f;
    struct Wheel {
        Vector3 mount;
        float length, spring, damper;
        int layerMask;
    };
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btTriangleMesh>> meshes;      // before shapes: a mesh outlives its shape
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    btCompoundShape compound;
    int boxes = 0;
    std::vector<Wheel> wheels;
    std::unique_ptr<btRigidBody> vehicle;
    struct Static {
        Ref<Collider> collider;  // ours, to follow it out of the world
        std::unique_ptr<btRigidBody> object;
    };
    std::vector<Static> statics;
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
    state.counters["boxes"] = static_cast<double>(bare.boxes);
    state.counters["statics"] = static_cast<double>(bare.statics.size());
    // Ours at the start, for comparison: its bodies, and its colliders (the vehicle's boxes
    // and the statics).
    const PhysicsWorld& ours = game.game.scene().System<PhysicsWorld>();
    state.counters["our_bodies"] = ours.bodyCount();
    state.counters["our_colliders"] = ours.colliderCount();
    // The path our vehicle drives, step by step, for the bare body to follow.
    std::vector<BodyState> path;
    for (int i = 0; i < Steps; ++i) {
        path.push_back(StateOf(*game.body()));
        game.FixedStep();
    }
    bare.Prune();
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
    long step = 0;
    const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    for (auto _ : state) {
        bare.Prune();
        const BodyState before = StateOf(*game.body());
        // Each world runs first every other step: what runs before a step leaves the caches
        // to it, and neither should always come second.
        const bool bareFirst = (step++ % 2) == 1;
        const auto stepBare = [&] {
            const auto b0 = Clock::now();
            bare.Follow(before);
            bare.FixedStep();
            return Clock::now() - b0;
        };
        const Clock::duration bareTime = bareFirst ? stepBare() : Clock::duration{};
        const auto t0 = Clock::now();
        game.Components();
        const auto t1 = Clock::now();
        game.Systems();
        const auto t2 = Clock::now();
        const Clock::duration bareLast = bareFirst ? bareTime : stepBare();
        components += seconds(t1 - t0);
        ours += seconds(t2 - t0);
        theirs += seconds(bareLast);
        state.SetIterationTime(seconds(t2 - t0) + seconds(bareLast));
    }
    const double n = static_cast<double>(state.iterations());
    // The scene's step split into the components' FixedUpdate and the physics world's step.
    state.counters["components_us"] = components / n * 1e6;
    state.counters["scene_us"] = ours / n * 1e6;
    state.counters["bare_us"] = theirs / n * 1e6;
    state.counters["ratio"] = theirs > 0 ? ours / theirs : 0.0;
    // The physics layer alone: the world's step against Bullet's, components left out.
    state.counters["physics_ratio"] = theirs > 0 ? (ours - components) / theirs : 0.0;
}
BENCHMARK(BM_StarterStepVsBareWorld)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(Steps)
    ->Repetitions(5)
    ->UseManualTime()
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace bc
