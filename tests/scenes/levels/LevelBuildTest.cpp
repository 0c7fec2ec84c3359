// What the level content builds in a composed game scene: ground with real holes at the gaps
// and a pit below them, pickups placed on the track that the ground itself does not collect,
// the tutorial's time stop, scenery tiles chosen by level number, collect effects that clear
// themselves away, and the switch to a run camera that frames the vehicle.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>

#include "grid/GameLayers.h"
#include "vehicle/VehicleWrapper.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ObjectTemplate.h"
#include "run/levels/ILevelSpawner.h"
#include "run/levels/TutorialLevel.h"
#include "run/pickups/CanisterController.h"
#include "run/pickups/CoinController.h"
#include "scenes/content/SmallContent.h"
#include "services/PlayerPrefsService.h"
#include "support/HeadlessGame.h"

namespace bc {
namespace {

class LevelBuildTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log::SetLevel(LogLevel::Warn);
        test::WriteSmallContent(dir);
    }
    // The small content's level list is ["flat", "gap"]; level 0 means the first launch.
    void Compose(int level)
    {
        std::function<void()> before;
        if (level > 0)
            before = [level] {
                PlayerPrefsService::SetBoolValue(PlayerPrefsService::IsFirstTimeLaunch, false);
                PlayerPrefs::SetInt(PlayerPrefsService::Level.Name, level);
            };
        game.reset();
        game = std::make_unique<test::HeadlessGame>(before, dir.path());
        game->RunFrames(1);
    }
    const Level& CurrentLevel() const { return *game->Resolve<ILevelSpawner>().CurrentLevel(); }
    static bool GroundAt(float z, RaycastHit* hit = nullptr)
    {
        return Physics::Raycast({0, 20, z}, {0, -1, 0}, 40, LayerMask::Layer(GameLayers::Track), hit);
    }

    test::TempDir dir;
    std::unique_ptr<test::HeadlessGame> game;
};

TEST_F(LevelBuildTest, AGapIsAHoleInTheGroundWithAPitBelow)
{
    Compose(2);
    RaycastHit hit;
    ASSERT_TRUE(GroundAt(10, &hit)) << "ground before the gap";
    EXPECT_NEAR(hit.point.y, 0.5f, 0.05f);
    EXPECT_FALSE(GroundAt(26)) << "no road in the gap [24, 28]";
    ASSERT_TRUE(GroundAt(40, &hit)) << "ground after the gap";
    EXPECT_NEAR(hit.point.y, 0.5f, 0.05f);
    // The pit stands on no wheel's layer: a vehicle that falls in rests there, stuck.
    ASSERT_TRUE(Physics::Raycast({0, 20, 26}, {0, -1, 0}, 40, ~0, &hit));
    EXPECT_NEAR(hit.point.y, 0.5f - LevelTemplate::GapFloorDepth, 0.05f);
    // The curve runs on across the gap, so the progress and the vehicle's attitude do too.
    EXPECT_NEAR(CurrentLevel().Spline()->Project({0, 3, 26}).position.y, 0.5f, 0.05f);
}

// The renderer leaves out what of a piece lies under its hiddenBelow: for the hills that must be
// the opaque water's own surface, or a sliver of hill goes missing above it.
TEST_F(LevelBuildTest, HillsAreHiddenBelowTheWatersSurfaceAndNothingElseIs)
{
    Compose(1);
    GameObject* water = game->scene().Find("Water");
    ASSERT_NE(water, nullptr);
    const float surface = water->transform().position().y;
    int hills = 0;
    for (MeshRenderer* r : game->scene().FindObjectsOfType<MeshRenderer>(true)) {
        SCOPED_TRACE(r->gameObject().name());
        if (r->gameObject().name() == "Hill") {
            ++hills;
            EXPECT_EQ(r->hiddenBelow, surface);
            EXPECT_LT(r->transform().position().y, surface) << "a hill sinks into the sea";
        } else {
            EXPECT_EQ(r->hiddenBelow, -std::numeric_limits<float>::infinity());
        }
    }
    EXPECT_GT(hills, 0);
}

TEST_F(LevelBuildTest, AVehicleRollingBackIsStoppedByTheBarrierBehindTheStart)
{
    Compose(0);  // the small tutorial: its track starts at z -8, 0.5 high
    auto* wrapper = game->scene().FindObjectOfType<VehicleWrapper>(true);
    ASSERT_TRUE(wrapper && wrapper->VehicleRigidbody());
    // A wall across the road just behind the first point, on no layer the wheels stand on.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1.5f, 0}, {0, 0, -1}, 20, ~0, &hit));
    EXPECT_NEAR(hit.point.z, -8.0f, 0.05f);
    EXPECT_FALSE(Physics::Raycast({0, 1.5f, 0}, {0, 0, -1}, 20, LayerMask::Layer(GameLayers::Track)));

    game->RunFrames(60);  // settle on the track
    Rigidbody& body = *wrapper->VehicleRigidbody();
    body.SetVelocity({0, 0, -12});
    float rearmost = body.worldCenterOfMass().z;
    for (int frame = 0; frame < 4 * 60; ++frame) {
        game->RunFrames(1);
        rearmost = std::min(rearmost, body.worldCenterOfMass().z);
    }
    EXPECT_GT(rearmost, -8.0f) << "rolled through the barrier";
    EXPECT_GT(body.worldCenterOfMass().y, 0.0f) << "fell off the start";
}

TEST_F(LevelBuildTest, PickupsSitOnTheTrackAndTheGroundDoesNotCollectThem)
{
    Compose(1);
    game->RunFrames(30);  // plenty of physics steps with the triggers resting above the ground
    const std::vector<CoinController*> coins = game->scene().FindObjectsOfType<CoinController>(true);
    const std::vector<CanisterController*> canisters = game->scene().FindObjectsOfType<CanisterController>(true);
    ASSERT_EQ(coins.size(), 6u) << "a line of 3 and an arc of 3";
    ASSERT_EQ(canisters.size(), 1u);
    for (const CoinController* coin : coins) EXPECT_TRUE(coin->gameObject().activeSelf());
    EXPECT_TRUE(canisters[0]->gameObject().activeSelf());
    // The line from 10 to 20 units along the track, which starts at z -8: z 2, 7, 12, at height 1.
    const Vector3 first = coins[0]->transform().position();
    EXPECT_NEAR(first.z, 2.0f, 0.05f);
    EXPECT_NEAR(first.y, 1.5f, 0.05f);
    EXPECT_NEAR(coins[2]->transform().position().z, 12.0f, 0.05f);
    // The arc from 0.5 to 0.7 of the track (percent mode): its middle at 0.6, raised by the rise.
    EXPECT_NEAR(coins[4]->transform().position().z, -8.0f + 0.6f * 48.0f, 0.05f);
    EXPECT_NEAR(coins[4]->transform().position().y, 2.5f, 0.05f);
}

TEST_F(LevelBuildTest, TheFirstLaunchPlaysTheTutorialWithItsTimeStop)
{
    Compose(0);
    const auto* tutorial = dynamic_cast<const TutorialLevel*>(&CurrentLevel());
    ASSERT_NE(tutorial, nullptr);
    SplineTrack& track = *tutorial->Spline();
    ASSERT_EQ(track.triggerGroupCount(), 1u);
    ASSERT_EQ(track.triggerGroup(0).triggerCount(), 1u);
    EXPECT_NEAR(track.triggerGroup(0).trigger(0).percent, track.Travel(12), 1e-6);
    EXPECT_EQ(game->scene().FindObjectsOfType<CoinController>(true).size(), 1u);
}

TEST_F(LevelBuildTest, SceneryTilesCoverTheGridOfCells)
{
    Compose(1);
    GameObject* environment = game->scene().Find("Environment");
    ASSERT_NE(environment, nullptr);
    // from (-1, -1) to (0, 3), the upper bound exclusive: one column of four rows.
    ASSERT_EQ(environment->transform().childCount(), 4);
    EXPECT_EQ(environment->transform().GetChild(0)->localPosition(), Vector3(-24, 0, -30));
    EXPECT_EQ(environment->transform().GetChild(3)->localPosition(), Vector3(-24, 0, 60));
}

TEST_F(LevelBuildTest, ACollectEffectClearsItselfAway)
{
    Compose(1);
    Instantiate(game->content.coinEffect, game->scene());
    ASSERT_NE(game->scene().Find("CollectFX"), nullptr);
    game->RunFrames(60);
    EXPECT_EQ(game->scene().Find("CollectFX"), nullptr);
}

TEST_F(LevelBuildTest, TheRunCameraTakesOverAndFramesTheVehicleLeftOfCentre)
{
    Compose(0);  // the first launch assembles the starter vehicle at once
    game->RunFrames(60);
    const Camera* garage = nullptr;
    for (const Camera* c : game->scene().FindObjectsOfType<Camera>(true))
        if (c->gameObject().name() == "Main Camera") garage = c;
    ASSERT_NE(garage, nullptr);
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_NE(camera, garage);
    EXPECT_EQ(camera->gameObject().name(), "Run Camera");
    EXPECT_FALSE(garage->gameObject().activeInHierarchy());
    const Vector3 vehicle = game->scene().FindObjectOfType<VehicleWrapper>()->transform().position();
    const Vector3 onScreen = camera->WorldToScreenPoint(vehicle);
    EXPECT_GT(onScreen.x, 0.15f * 1280) << "the vehicle is on screen";
    EXPECT_LT(onScreen.x, 0.45f * 1280) << "left of centre, with room for the track ahead";
    EXPECT_GT(onScreen.y, 0.2f * 720);
    EXPECT_LT(onScreen.y, 0.8f * 720);
    const Vector3 ahead = camera->WorldToScreenPoint(vehicle + Vector3(0, 0, 12));
    EXPECT_GT(ahead.x, 0.6f * 1280) << "the track ahead shows on the right";
    EXPECT_LT(ahead.x, 1280.0f);
}

}  // namespace
}  // namespace bc
