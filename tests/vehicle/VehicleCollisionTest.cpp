// A hard landing in the real physics world: the struck part is destroyed in the collision
// callback after the step, the vehicle is rebuilt and the part falls off with its own body,
// and the world steps on unharmed.
#include <gtest/gtest.h>

#include "grid/GameLayers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "vehicle/CollisionHandler.h"
#include "vehicle/VehicleFixture.h"

namespace bc {
namespace {

class VehicleCollisionTest : public test::VehicleFixture {
protected:
    static void AddBox(GridPart& part, Vector3 center)
    {
        BoxCollider& box = part.gameObject().AddComponent<BoxCollider>();
        box.center = center;
        part.gameObject().SetLayer(GameLayers::Vehicle);
    }
};

TEST_F(VehicleCollisionTest, HardLandingBreaksTheLowestPartOffAsDebris)
{
    GameObject& ground = scene().CreateGameObject("Ground");
    ground.SetLayer(GameLayers::Track);
    ground.AddComponent<BoxCollider>().size = {20, 1, 20};
    ground.transform().SetPosition({0, -0.5f, 0});

    // block | cabin | cargo; the block hangs lowest, so it touches down first.
    GridPart& block = Part({.type = PartType::Block, .cell = 0, .weight = 1, .durability = 1});
    GridPart& cabin = Part({.type = PartType::Cabin, .cell = 1, .weight = 1, .durability = 100});
    GridPart& cargo = Part({.type = PartType::Cargo, .cell = 2, .weight = 1, .durability = 100});
    AddBox(block, {0, -1, 0});
    AddBox(cabin, {0, 0, 0});
    AddBox(cargo, {0, 0, 0});
    CollisionHandler& handler = wrapper->gameObject().AddComponent<CollisionHandler>();
    handler.Construct(bus);
    Compose();
    constructor->AssembleVehicle();
    ASSERT_EQ(ready, 1);
    body->SetVelocity({0, -30, 0});

    RunFrames(30);

    EXPECT_TRUE(IsDebris(block));
    EXPECT_TRUE(IsAttached(cabin));
    EXPECT_TRUE(IsAttached(cargo));
    EXPECT_FLOAT_EQ(body->mass(), 200.0f);
    EXPECT_GE(damaged, 1);
    EXPECT_EQ(lostSignals + globalLost, 0);
    EXPECT_EQ(scene().System<PhysicsWorld>().bodyCount(), 2) << "the vehicle and the debris";
    EXPECT_NEAR(block.transform().position().y, 1.5f, 0.05f) << "the debris lies on the ground by itself";
}

}  // namespace
}  // namespace bc
