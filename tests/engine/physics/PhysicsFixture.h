#pragma once
// A headless engine with helpers to put boxes, bodies and wheels in its scene, and small
// components that record what the physics world reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "support/EngineFixture.h"

namespace bc::test {

inline constexpr float Step = 0.02f;
inline constexpr float G = 9.81f;

// Counts fixed steps: the world steps right after the components' FixedUpdate.
struct StepCounter final : Component {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

// Holds a force and a torque on a body, as game code does every step.
struct Pusher final : Component {
    Vector3 force{0, 0, 0}, torque{0, 0, 0};
    void FixedUpdate() override
    {
        auto* body = GetComponent<Rigidbody>();
        body->AddForce(force);
        body->AddTorque(torque);
    }
};

struct ContactRecorder final : Component {
    std::vector<Collision> collisions;
    std::vector<Ref<Collider>> triggers;
    void OnCollisionEnter(const Collision& c) override { collisions.push_back(c); }
    void OnTriggerEnter(Collider& other) override { triggers.emplace_back(&other); }
};

class PhysicsFixture : public EngineFixture {
protected:
    PhysicsFixture() { Physics::SetGravity({0, -G, 0}); }
    ~PhysicsFixture() override { Physics::SetGravity({0, -G, 0}); }

    GameObject& Object(const std::string& name, const Vector3& localPos, Transform* parent = nullptr)
    {
        GameObject& o = scene().CreateGameObject(name, parent);
        o.transform().SetLocalPosition(localPos);
        return o;
    }
    BoxCollider& Box(GameObject& o, const Vector3& size)
    {
        auto& box = o.AddComponent<BoxCollider>();
        box.size = size;
        return box;
    }
    // A static box whose top face is at `top`.
    GameObject& Ground(float top = 0, const Vector3& size = {20, 1, 400}, float z = 0)
    {
        GameObject& o = Object("ground", {0, top - size.y * 0.5f, z});
        Box(o, size);
        return o;
    }
    Rigidbody& Body(GameObject& o, float mass)
    {
        auto& body = o.AddComponent<Rigidbody>();
        body.SetMass(mass);
        return body;
    }
    PhysicsWorld& world() { return scene().System<PhysicsWorld>(); }
    void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }
};

}  // namespace bc::test
