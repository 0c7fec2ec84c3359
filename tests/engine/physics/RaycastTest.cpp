// Physics::Raycast against the active scene: nearest hit, layer masks on static objects and on
// the parts of a compound, triggers ignored, degenerate rays.
#include <gtest/gtest.h>

#include <limits>

#include "engine/physics/PhysicsFixture.h"

namespace bc {
namespace {

class RaycastTest : public test::PhysicsFixture {};

// The stations stand apart along z at 0, 5, 10 and 15, with the ground under all of them, so a ray
// from y 5 that passes over whatever stands at its station still lands at y 0, distance 5.
TEST_F(RaycastTest, MasksTriggersAndDegenerateRays)
{
    Ground(0);  // layer 0
    GameObject& step = Object("step", {0, 0.5f, 5});
    step.SetLayer(3);
    // Top face at y 1, so the ray from y 5 meets it at distance 4, before the ground at 5.
    Box(step, {1, 1, 1});
    GameObject& gate = Object("gate", {0, 1, 10});
    Box(gate, {1, 2, 1}).isTrigger = true;
    GameObject& cart = Object("cart", {0, 2, 15});
    // Kinematic, so gravity doesn't pull the cart down between the two passes and the roof's
    // distance holds in both.
    Body(cart, 1).SetIsKinematic(true);
    GameObject& roof = Object("roof", {0, 0, 0}, &cart.transform());
    roof.SetLayer(4);
    // The box is centred at y 2 with its top at 2.5, hence distance 2.5. Its layer is set apart
    // from the cart's, so the masked case shows that the part's own layer decides.
    Box(roof, {1, 1, 1});

    struct Case {
        const char* name;
        Vector3 origin, direction;
        float length;
        int mask;
        const char* hitObject;  // null: no hit
        // In world units along the ray, not multiples of the direction: {0, -2, 0} from y 5 still
        // expects 5, not 2.5.
        float distance;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {"ground", {0, 5, 0}, {0, -2, 0}, 10, LayerMask::Everything, "ground", 5},
        {"nearest of two", {0, 5, 5}, {0, -1, 0}, 10, LayerMask::Everything, "step", 4},
        {"masked step", {0, 5, 5}, {0, -1, 0}, 10, LayerMask::Layer(0), "ground", 5},
        {"masked everything", {0, 5, 5}, {0, -1, 0}, 10, LayerMask::Layer(7), nullptr, 0},
        {"through a trigger", {0, 5, 10}, {0, -1, 0}, 10, LayerMask::Everything, "ground", 5},
        {"part of a body", {0, 5, 15}, {0, -1, 0}, 10, LayerMask::Everything, "roof", 2.5f},
        {"part on a masked layer", {0, 5, 15}, {0, -1, 0}, 10, LayerMask::Layer(0), "ground", 5},
        {"too short", {0, 5, 0}, {0, -1, 0}, 4.9f, LayerMask::Everything, nullptr, 0},
        {"unbounded", {0, 5, 0}, {0, -1, 0}, inf, LayerMask::Everything, "ground", 5},
        {"zero direction", {0, 5, 0}, {0, 0, 0}, 10, LayerMask::Everything, nullptr, 0},
        {"zero length", {0, 5, 0}, {0, -1, 0}, 0, LayerMask::Everything, nullptr, 0},
    };
    // Before any step: what was just made is already there.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (pass ? " after a step" : " before a step"));
            RaycastHit hit;
            const bool found = Physics::Raycast(c.origin, c.direction, c.length, c.mask, &hit);
            ASSERT_EQ(found, c.hitObject != nullptr);
            // Past this point hitObject is not null, which the name comparison and the std::string
            // below rely on.
            if (!found) continue;
            ASSERT_NE(hit.collider, nullptr);
            EXPECT_EQ(hit.collider->gameObject().name(), c.hitObject);
            EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
            // Each expected hit is on the top face of an unrotated box, so the normal points
            // straight up.
            EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
            // The roof has no body of its own; the hit must report the one on its parent.
            EXPECT_EQ(hit.rigidbody != nullptr, std::string(c.hitObject) == "roof");
        }
        RunFrames(2);
    }
}

}  // namespace
}  // namespace bc
