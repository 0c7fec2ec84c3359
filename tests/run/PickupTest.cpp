// Where a pickup sits on its track, and what collecting it does (once).
#include <gtest/gtest.h>

#include <memory>

#include "messaging/GameSignals.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Haptics.h"
#include "engine/splines/SplinePositioner.h"
#include "run/RunTestSupport.h"
#include "run/pickups/CanisterController.h"
#include "run/pickups/CoinController.h"
#include "support/EngineFixture.h"

namespace bc {
namespace {

// Places coins and canisters on a straight track under a turned level and then collects them by
// calling their trigger handler directly. Construct gives a pickup its bus, track, position and
// height, and the SplinePositioner turns these into a world pose. Collecting fires a signal that
// the fixture counts, records a haptic pulse, may build an effect and switches the pickup off.
// Construct has to come before OnTriggerEnter. The haptic record is shared by the whole process,
// so the fixture empties it before and after each test.
constexpr float kTrackLength = 10.0f;

class PickupTest : public test::EngineFixture {
protected:
    PickupTest()
    {
        bus.DeclareSignal<GameSignals::CoinCollectEvent>();
        bus.DeclareSignal<GameSignals::CanisterCollectEvent>();
        // The handlers ignore the event's content and only count, which is enough to catch a
        // second firing or the wrong kind.
        connections.push_back(bus.Subscribe<GameSignals::CoinCollectEvent>([this] { ++coins; }));
        connections.push_back(bus.Subscribe<GameSignals::CanisterCollectEvent>([this] { ++canisters; }));
        // A turned, shifted level, so the pickup's world pose differs from its local one.
        levelObject = &scene().CreateGameObject("Level");
        levelObject->transform().SetPosition(Vector3(3, 1, 2));
        levelObject->transform().SetRotation(Math::Euler(0, 30, 0));
        // The track hangs on the level object, so it runs along that object's local z, not the
        // world's.
        track = &test::AddStraightTrack(*levelObject, kTrackLength);
        Haptics::Clear();
    }
    ~PickupTest() override { Haptics::Clear(); }

    // Returns a pickup that has its parts but is not yet constructed; the caller still has to call
    // Construct. The effect may be null, and the caller keeps ownership of it.
    template <class P>
    P& MakePickup(const ObjectTemplate* effect)
    {
        GameObject& object = scene().CreateGameObject("Pickup", &levelObject->transform());
        auto& positioner = object.AddComponent<SplinePositioner>();
        auto& pickup = object.AddComponent<P>();
        pickup.SetParts(&positioner, effect);
        return pickup;
    }

    SignalBus bus;
    std::vector<Connection> connections;
    GameObject* levelObject = nullptr;
    SplineTrack* track = nullptr;
    int coins = 0, canisters = 0;
};

TEST_F(PickupTest, PositionUpToOneIsAFractionBeyondItADistance)
{
    struct Case {
        float position, height;
        SplinePositioner::Mode mode;
        float along;  // expected distance from the track's start
    };
    const Case cases[] = {{0.0f, 0.0f, SplinePositioner::Mode::Percent, 0.0f},
                          {0.5f, 1.0f, SplinePositioner::Mode::Percent, 5.0f},
                          {1.0f, 0.5f, SplinePositioner::Mode::Percent, kTrackLength},
                          {1.5f, 2.0f, SplinePositioner::Mode::Distance, 1.5f},
                          {4.0f, 0.0f, SplinePositioner::Mode::Distance, 4.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "position " << c.position);
        CoinController& coin = MakePickup<CoinController>(nullptr);
        coin.Construct(bus, *track, c.position, c.height);
        SplinePositioner& positioner = *coin.Positioner();
        EXPECT_EQ(positioner.track(), track);
        EXPECT_EQ(positioner.mode(), c.mode);
        // Height travels as the y part of the motion offset; the sideways part stays zero.
        EXPECT_EQ(positioner.motionOffset(), Vector2(0, c.height));
        // Back in the level's own space the 30 degree turn and the shift drop out, so z is the
        // distance along the track and y the height.
        const Vector3 local = levelObject->transform().InverseTransformPoint(coin.transform().position());
        EXPECT_NEAR(local.z, c.along, 1e-3f);
        EXPECT_NEAR(local.y, c.height, 1e-3f);
    }
}

struct CollectCase {
    const char* name;
    bool canister;
    bool withEffect;
};

// Combines the fixture with a parameter, so each kind of pickup runs as its own test with fresh
// counters.
class PickupCollectTest : public PickupTest, public ::testing::WithParamInterface<CollectCase> {};

// The first contact does everything and the second nothing. The guard must lie in the pickup
// itself, since the handler is called directly and no physics step filters the calls.
TEST_P(PickupCollectTest, FirstColliderCollectsOnceLeavesEffectAndBuzzes)
{
    const CollectCase& c = GetParam();
    test::FunctionTemplate effect("CollectEffect");
    const ObjectTemplate* effectTemplate = c.withEffect ? &effect : nullptr;
    // The cast gives both branches the common type PickupController&; without it the conditional
    // would have two unrelated reference types.
    PickupController& pickup = c.canister ? static_cast<PickupController&>(MakePickup<CanisterController>(effectTemplate))
                                          : MakePickup<CoinController>(effectTemplate);
    pickup.Construct(bus, *track, 0.4f, 1.0f);
    // The pose is kept from before the collection, to compare with where the effect appears.
    const Vector3 position = pickup.transform().position();
    const Quaternion rotation = pickup.transform().rotation();

    // Two colliders of one vehicle (say a wheel and the body) enter in the same step.
    GameObject& vehicle = scene().CreateGameObject("Vehicle");
    auto& wheel = vehicle.AddComponent<SphereCollider>();
    auto& body = vehicle.AddComponent<SphereCollider>();
    pickup.OnTriggerEnter(wheel);
    // By now the pickup is already inactive, yet the call still reaches it; counters, pulses and
    // builds must stay as they were.
    pickup.OnTriggerEnter(body);

    EXPECT_EQ(coins, c.canister ? 0 : 1) << "a coin adds exactly one";
    EXPECT_EQ(canisters, c.canister ? 1 : 0) << "a canister fires whatever the tank holds";
    EXPECT_FALSE(pickup.gameObject().activeSelf()) << "consumed";
    // Stops the test here unless there is exactly one pulse, which also keeps the index below in
    // range.
    ASSERT_EQ(Haptics::Played().size(), 1u);
    EXPECT_EQ(Haptics::Played()[0], c.canister ? HapticStrength::Medium : HapticStrength::Light);

    // Checked in both cases: a pickup without an effect is still collected and builds nothing.
    EXPECT_EQ(effect.builds, c.withEffect ? 1 : 0);
    if (c.withEffect) {
        GameObject* made = scene().Find("CollectEffect");
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->transform().parent(), nullptr) << "at the scene root";
        EXPECT_NEAR(glm::distance(made->transform().position(), position), 0.0f, 1e-4f);
        // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1;
        // the absolute value accepts both.
        EXPECT_NEAR(std::abs(glm::dot(made->transform().rotation(), rotation)), 1.0f, 1e-4f);
    }
}

// The third kind repeats the coin without an effect, so the null template is covered; the names
// become part of the test names.
INSTANTIATE_TEST_SUITE_P(Kinds, PickupCollectTest,
                         ::testing::Values(CollectCase{"Coin", false, true}, CollectCase{"Canister", true, true},
                                           CollectCase{"CoinWithoutEffect", false, false}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace bc
