// Part wear and the vehicle's collision feedback: health from durability, dents, destruction
// reports, and what a collision of the vehicle root forwards and plays.
#include <gtest/gtest.h>

#include <limits>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/platform/Haptics.h"
#include "engine/render/ParticleSystem.h"
#include "vehicle/CollisionHandler.h"
#include "vehicle/VehicleFixture.h"

namespace bc {
namespace {

// A collision whose relative velocity has length `speed`, straight down. It gets a contact point
// only when a struck collider is given; otherwise the contact list stays empty, which the handler
// tests use as a case of its own.
Collision Hit(float speed, Collider* struck = nullptr, Vector3 point = {0, 0, 0})
{
    Collision collision;
    collision.relativeVelocity = {0, -speed, 0};
    if (struck) collision.contacts.push_back({point, {0, 1, 0}, struck, nullptr});
    return collision;
}

// A part's make-up, one hit, and the state expected after it. `health` may be negative, as it is
// not cut off at zero.
struct HitCase {
    const char* name;
    float durability;
    bool withDistortionEntry;
    float speed;
    float health;
    float dent;
    int destroyedReports;
};

class PartDamageTest : public test::VehicleFixture, public ::testing::WithParamInterface<HitCase> {};

TEST_P(PartDamageTest, HitWearsThePartDownDentsItAndReportsDestruction)
{
    const HitCase& c = GetParam();
    GridPart& part = Part({.type = PartType::Block, .durability = c.durability});
    PartDamageController& damage = *part.DamageController();
    // Stands for a model with nothing to distort: the dent force must still be worked out, with no
    // entry to write it to.
    if (!c.withDistortionEntry) part.GetComponent<MeshDistortion>()->entries.clear();
    int reports = 0;
    // Subscribed on the grid part, not on its damage controller, so the test also covers the
    // report being passed on.
    part.PartDestroyedEvent().Subscribe(GridPart::PartHandler::Function([&](GridPart&) { ++reports; }));
    // The list of played haptics is global, and the count below must hold this hit's alone.
    Haptics::Clear();

    damage.Hit(Hit(c.speed));

    EXPECT_FLOAT_EQ(damage.MaxHealth(), c.durability * 25.0f);
    EXPECT_FLOAT_EQ(damage.Health(), c.health);
    EXPECT_NEAR(damage.DentForce(), c.dent, 1e-6f);
    if (c.withDistortionEntry) {
        const MeshDistortion::Entry& entry = part.GetComponent<MeshDistortion>()->entries.front();
        EXPECT_TRUE(entry.enabled);
        EXPECT_NEAR(entry.force, c.dent, 1e-6f);
    }
    EXPECT_EQ(reports, c.destroyedReports);
    // One haptic for each destruction report, and none for wear that leaves the part alive.
    EXPECT_EQ(Haptics::Played().size(), static_cast<std::size_t>(c.destroyedReports));
}

// Durability 4 gives a maximum health of 100. A hit at 30 leaves 70 and dents by the lost share of
// 0.35: 0.35 * 30 / 100 = 0.105. A hit at 130 leaves -30, and the share stops at 1, so the dent is
// the full 0.35.
INSTANTIATE_TEST_SUITE_P(
    Cases, PartDamageTest,
    ::testing::Values(HitCase{"Durability4At30", 4, true, 30, 70, 0.105f, 0},
                      HitCase{"BelowZeroDentsFully", 4, true, 130, -30, 0.35f, 1},
                      // No health to divide by: fully dented, destroyed by any contact.
                      HitCase{"Durability0", 0, true, 0, 0, 0.35f, 1},
                      HitCase{"ModelWithoutDistortion", 4, false, 30, 70, 0.105f, 0}),
    [](const auto& param) { return std::string(param.param.name); });

// Durability 1 gives 25 health. The hit at 20 leaves 5, the NaN hit changes nothing, the hit at 5
// brings it to 0 and reports, and the hit at 1 brings it to -1 and reports again.
TEST_F(PartDamageTest, OwnCollisionsWearWithoutDentAndEveryFatalHitReportsAgain)
{
    GridPart& part = Part({.type = PartType::Block, .durability = 1});
    PartDamageController& damage = *part.DamageController();
    int reports = 0;
    damage.PartDestroyed().Subscribe(Event<>::Handler::Function([&] { ++reports; }));

    damage.OnCollisionEnter(Hit(20));
    EXPECT_FLOAT_EQ(damage.Health(), 5.0f);
    // OnCollisionEnter takes health but leaves the distortion entry off, whereas Hit, in the test
    // above, switches it on.
    EXPECT_FALSE(part.GetComponent<MeshDistortion>()->entries.front().enabled);
    damage.OnCollisionEnter(Hit(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FLOAT_EQ(damage.Health(), 5.0f) << "a broken contact report must not poison the health";
    damage.OnCollisionEnter(Hit(5));
    damage.OnCollisionEnter(Hit(1));
    EXPECT_EQ(reports, 2) << "no latch: each hit at or below zero reports";
}

TEST_F(PartDamageTest, HealthIsFixedWhenThePartIsMade)
{
    GridPart& part = Part({.type = PartType::Block, .durability = 2});
    PartInfo::Definition stronger;
    stronger.durability = 9;
    // A maximum worked out afresh from durability 9 would be 225; the part keeps the 2 * 25 = 50
    // it was made with.
    infos.back() = PartInfo(stronger);  // the kind upgraded in the garage afterwards
    EXPECT_FLOAT_EQ(part.DamageController()->MaxHealth(), 50.0f);
}

// A vehicle root with a collision handler and a contact effect as its child. The root stands away
// from the origin, so a contact point left in world space would show up as a wrong local position.
class CollisionHandlerTest : public test::VehicleFixture {
protected:
    CollisionHandlerTest()
    {
        wrapper->gameObject().SetActive(true);
        wrapper->transform().SetPosition({0, 1, 10});
        handler = &wrapper->gameObject().AddComponent<CollisionHandler>();
        handler->Construct(bus);
        GameObject& fx = scene().CreateGameObject("ContactFX", &wrapper->transform());
        effect = &fx.AddComponent<ParticleSystem>();
        handler->SetContactFX(effect);
        // Cleared last, so that the tests count only what their own collisions play.
        Haptics::Clear();
    }
    CollisionHandler* handler = nullptr;
    ParticleSystem* effect = nullptr;
};

TEST_F(CollisionHandlerTest, HitDamagesTheStruckPartAndPlaysTheFeedbackAtTheContact)
{
    GridPart& part = Part({.type = PartType::Block, .durability = 4});
    part.transform().SetParent(&wrapper->transform(), true);
    BoxCollider& collider = part.gameObject().AddComponent<BoxCollider>();

    // The struck collider sits on the part, not on the root that receives the collision, so the
    // handler has to find the part through the contact.
    handler->OnCollisionEnter(Hit(30, &collider, {0, 0.5f, 12}));

    // Durability 4 starts at 100, and the hit at 30 is passed on in full.
    EXPECT_FLOAT_EQ(part.DamageController()->Health(), 70.0f);
    EXPECT_TRUE(effect->isPlaying());
    // The contact's world position less the root's {0, 1, 10}: y is 0.5 - 1 = -0.5 and z is 12 -
    // 10 = 2.
    const Vector3 local = effect->transform().localPosition();
    EXPECT_NEAR(local.y, -0.5f, 1e-5f);
    EXPECT_NEAR(local.z, 2.0f, 1e-5f);
    EXPECT_EQ(Haptics::Played(), std::vector<HapticStrength>{HapticStrength::Medium});
    EXPECT_EQ(damaged, 1);
}

TEST_F(CollisionHandlerTest, PartWithoutDamageStillFeelsTheHitAndNoContactIsIgnored)
{
    // Has a collider but no part or damage controller, so there is no health to wear; the effect,
    // the haptic and the damage count must come all the same.
    GameObject& bumper = scene().CreateGameObject("Bumper", &wrapper->transform());
    BoxCollider& collider = bumper.AddComponent<BoxCollider>();

    handler->OnCollisionEnter(Hit(30, &collider));
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_EQ(damaged, 1);
    EXPECT_EQ(Haptics::Played().size(), 1u);

    // A manifold without points names no part and no place.
    handler->OnCollisionEnter(Hit(30));
    // Both counts still stand at 1 from the bumper hit, so the collision without contacts added
    // nothing.
    EXPECT_EQ(damaged, 1);
    EXPECT_EQ(Haptics::Played().size(), 1u);
}

}  // namespace
}  // namespace bc
