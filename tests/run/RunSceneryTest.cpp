// The scenery around a run: environment tiles by level number, rocking waves, the follower
// on the track, the camera switch, the level label and the progress report.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "messaging/GameEvents.h"
#include "messaging/GameSignals.h"
#include "engine/di/SignalBus.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/splines/TrackProjector.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Text.h"
#include "run/RunTestSupport.h"
#include "run/levels/CameraSwitcher.h"
#include "run/levels/EnvironmentSpawner.h"
#include "run/levels/LevelCounterController.h"
#include "run/levels/OceanWavesEffect.h"
#include "run/levels/PlayerFollowerObject.h"
#include "run/levels/PlayerProgressController.h"
#include "services/PlayerPrefsService.h"
#include "vehicle/VehicleWrapper.h"
#include "support/EngineFixture.h"

namespace bc {
namespace {

// Checks the pieces around a run one at a time, each on its own small scene. Environment and label
// read the stored level, so a test stores it first, then fills in the component while a build is
// open and looks at the result once the build has ended. Follower and progress report read the
// projector instead, which has to be rebuilt after each move before they are updated. Several
// tests also destroy an object that a component depends on and run a frame, to show that the
// component carries on without it.
float Wrapped(float degrees)
{
    // fmod keeps the sign and leaves a value between -360 and 360; the two steps below fold it
    // into the range above -180 up to 180, so 352 becomes -8.
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

class RunSceneryTest : public test::EngineFixture {
protected:
    // Writes the level without saving; a component reads it when it is built, so call this first.
    void SetLevel(int level) { PlayerPrefs::SetInt(PlayerPrefsService::Level.Name, level); }
    MemoryPreferenceStore prefs;
    PlayerPrefs::Scope scope{prefs};
};

// The index is level / levelsPerEnv, cut toward zero, then modulo count and lifted if negative.
// With 5 per environment, level 4 gives 0, level 5 gives 1 and level 15 gives 3 % 3 = 0. Level -7
// gives -1, lifted to 2. One is not subtracted from the level here, so levels 1 to 4 share the
// first environment. A count or a levelsPerEnv of zero or less answers -1.
TEST(EnvironmentIndex, NewEnvironmentEveryLevelsPerEnvRepeatingNeverNegative)
{
    struct Case {
        int level, levelsPerEnv, count, index;
    };
    const Case cases[] = {{1, 5, 3, 0},  {4, 5, 3, 0},   {5, 5, 3, 1},  {9, 5, 3, 1},   {10, 5, 3, 2},
                          {15, 5, 3, 0}, {31, 5, 3, 0},  {0, 5, 3, 0},  {-7, 5, 3, 2},  {INT_MIN, 5, 3, 2},
                          {7, 1, 4, 3},  {7, 0, 3, -1},  {7, -2, 3, -1}, {7, 5, 0, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(EnvironmentSpawner::EnvironmentIndex(c.level, c.levelsPerEnv, c.count), c.index)
            << "level " << c.level << ", " << c.levelsPerEnv << " per environment, " << c.count;
}

// Bounds from -1 up to but not including 2 make three steps each way, nine tiles. Level 3 with 5
// per environment picks entry 0 and level 6 picks entry 1; without a valid index no tile is made.
TEST_F(RunSceneryTest, EnvironmentTilesTheGridFromLowerInclusiveToUpperExclusive)
{
    test::FunctionTemplate beach("Beach"), forest("Forest");
    struct Case {
        int level, levelsPerEnv;
        std::vector<const ObjectTemplate*> environments;
        const char* tile;  // null: no tiles
    };
    const Case cases[] = {{3, 5, {&beach, &forest}, "Beach"},
                          {6, 5, {&beach, &forest}, "Forest"},
                          {3, 0, {&beach, &forest}, nullptr},
                          {3, 5, {}, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << ", per env " << c.levelsPerEnv);
        SetLevel(c.level);
        GameObject* object = nullptr;
        {
            // The block holds the build open until all fields are set; the tiles are looked for
            // only after it has closed.
            Scene::BuildScope building(scene());
            object = &scene().CreateGameObject("Environment");
            // The offset shows that tiles are placed relative to their parent: their local
            // positions must not contain the 100.
            object->transform().SetPosition(Vector3(100, 0, 0));
            EnvironmentSpawner::Fields fields;
            fields.environments = c.environments;
            fields.cellSize = Vector2(10, 20);
            fields.botLefttSize = Vector2Int(-1, -1);
            fields.topRightSize = Vector2Int(2, 2);
            fields.levelsPerEnv = c.levelsPerEnv;
            object->AddComponent<EnvironmentSpawner>().SetFields(fields);
        }
        const auto& tiles = object->transform().children();
        if (!c.tile) {
            EXPECT_TRUE(tiles.empty());
            continue;
        }
        ASSERT_EQ(tiles.size(), 9u);
        // Runs beside both loops because tiles are expected column by column, x outside and z
        // inside: tile 0 is at (-10, 0, -20), tile 5 at (0, 0, 20).
        std::size_t n = 0;
        for (int i = -1; i <= 1; ++i) {
            for (int j = -1; j <= 1; ++j, ++n) {
                EXPECT_EQ(tiles[n]->gameObject().name(), c.tile);
                EXPECT_EQ(tiles[n]->localPosition(), Vector3(10.0f * i, 0, 20.0f * j)) << "tile " << i << "," << j;
            }
        }
    }
}

TEST_F(RunSceneryTest, WavesRockBetweenTheirBordersForever)
{
    GameObject* ocean = nullptr;
    GameObject* wave1 = nullptr;
    GameObject* wave2 = nullptr;
    {
        Scene::BuildScope building(scene());
        ocean = &scene().CreateGameObject("Ocean");
        wave1 = &scene().CreateGameObject("Wave1", &ocean->transform());
        wave2 = &scene().CreateGameObject("Wave2", &ocean->transform());
        // A starting tilt on x, so that a rock which overwrote the whole rotation would be
        // noticed.
        wave2->transform().SetLocalEulerAngles(Vector3(5, 0, 0));
        ocean->AddComponent<OceanWavesEffect>().SetWaves({&wave1->transform(), &wave2->transform()}, 0.25f,
                                                         Vector2(12, -8));
    }
    TweenRunner& tweens = scene().System<TweenRunner>();
    EXPECT_EQ(tweens.Count(), 2u) << "one sequence per wave";

    // Both start far outside the possible angles, so the first frame replaces them.
    float high = -1000, low = 1000;
    for (int frame = 0; frame < 60; ++frame) {  // one second: one whole rock
        RunFrames(1);
        // Angles may come back as 0 to 360, where -8 reads as 352 and would spoil both extremes.
        const float y = Wrapped(wave2->transform().localEulerAngles().y);
        high = std::max(high, y);
        low = std::min(low, y);
        EXPECT_NEAR(wave2->transform().localEulerAngles().x, 5.0f, 0.01f) << "only y rocks";
    }
    // Frames only sample the motion and may miss the exact turning point, hence the half degree of
    // tolerance.
    EXPECT_NEAR(high, 12.0f, 0.5f);
    EXPECT_NEAR(low, -8.0f, 0.5f);
    EXPECT_NEAR(Wrapped(wave2->transform().localEulerAngles().y), 0.0f, 0.5f) << "back to rest after a rock";
    // Five more seconds. The count must stay at two: fewer would mean the rocking ended, more that
    // sequences pile up.
    RunFrames(300);
    EXPECT_EQ(tweens.Count(), 2u) << "still rocking";
    // The waves are children of this object and go with it; the frames that follow give the runner
    // time to drop their sequences.
    GameObject::Destroy(ocean);
    RunFrames(2);
    EXPECT_EQ(tweens.Count(), 0u) << "the rocking goes with the waves";
}

// Position comes from the vehicle and heading from the track, and each source can vanish without
// stopping the follower.
TEST_F(RunSceneryTest, FollowerTakesTheVehiclesPlaceAndTheTracksHeading)
{
    GameObject& trackObject = scene().CreateGameObject("Track");
    SplineTrack& track = trackObject.AddComponent<SplineTrack>();
    // The track runs across the vehicle's own forward direction, so a follower that copied the
    // vehicle's heading would fail.
    track.SetPoints({Vector3(0, 0, 0), Vector3(10, 0, 0)});  // runs along +x
    GameObject& vehicle = scene().CreateGameObject("Vehicle");
    auto& projector = vehicle.AddComponent<TrackProjector>();
    projector.SetTrack(&track);
    // Deliberately beside the track: the follower must stand at (4, 2, 1), not at the projected
    // point (4, 0, 0).
    vehicle.transform().SetPosition(Vector3(4, 2, 1));
    projector.Rebuild();

    GameObject& followerObject = scene().CreateGameObject("Follower");
    auto& follower = followerObject.AddComponent<PlayerFollowerObject>();
    follower.SetTargets(&vehicle.transform(), &projector);
    follower.FixedUpdate();
    EXPECT_EQ(followerObject.transform().position(), Vector3(4, 2, 1));
    EXPECT_NEAR(glm::distance(followerObject.transform().forward(), Vector3(1, 0, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(followerObject.transform().up(), Vector3(0, 1, 0)), 0.0f, 1e-4f);

    // The projector goes first: the follower still follows, keeping its heading.
    GameObject::Destroy(&projector);
    // Destruction is given a frame to take effect before the follower is updated again; the same
    // holds for the vehicle below.
    RunFrames(1);
    vehicle.transform().SetPosition(Vector3(6, 2, 1));
    follower.FixedUpdate();
    EXPECT_EQ(followerObject.transform().position(), Vector3(6, 2, 1));
    // Then the vehicle: the follower stays where it last saw it.
    GameObject::Destroy(&vehicle);
    RunFrames(1);
    follower.FixedUpdate();
    EXPECT_EQ(followerObject.transform().position(), Vector3(6, 2, 1));
}

TEST_F(RunSceneryTest, VehicleReadySwitchesFromTheGarageCameraToTheRunCamera)
{
    SignalBus bus;
    bus.DeclareSignal<VehicleReadyEvent>();
    GameObject& garage = scene().CreateGameObject("GarageCamera");
    GameObject& run = scene().CreateGameObject("RunCamera");
    // The starting state is set by the test. Construct only subscribes, so the garage camera must
    // still be on after it.
    run.SetActive(false);
    auto& switcher = scene().CreateGameObject("Switcher").AddComponent<CameraSwitcher>();
    switcher.SetCameras(&garage, &run);
    switcher.Construct(bus);
    EXPECT_TRUE(garage.activeSelf());
    bus.Fire<VehicleReadyEvent>();
    EXPECT_FALSE(garage.activeSelf());
    EXPECT_TRUE(run.activeSelf());
    // With one camera gone the handler must still deal with the other; the second event finds the
    // run camera already on and leaves it so.
    GameObject::Destroy(&garage);
    RunFrames(1);
    bus.Fire<VehicleReadyEvent>();  // a missing camera is skipped
    EXPECT_TRUE(run.activeSelf());
}

TEST_F(RunSceneryTest, LevelLabelShowsTheStoredLevel)
{
    for (const int level : {1, 2, 37}) {
        SetLevel(level);
        Scene::BuildScope building(scene());
        GameObject& object = scene().CreateGameObject("LevelLabel");
        auto& text = object.AddComponent<Text>();
        object.AddComponent<LevelCounterController>().SetText(&text);
        // Ends the build by hand, so the label can be read while the loop body still holds the
        // scope. The build must be opened again afterwards, or the scope would end one that is not
        // open.
        scene().EndBuild();
        EXPECT_EQ(text.text(), "Level " + std::to_string(level));
        scene().BeginBuild();  // the scope closes it again
    }
}

// Each Tick sends the projector's current fraction of the track, and reaching the end is reported
// as progress only, never as a game over.
TEST_F(RunSceneryTest, ProgressIsReportedEveryTickWithOneInstance)
{
    SignalBus bus;
    bus.DeclareSignal<GameSignals::PlayerProgressEvent>();
    bus.DeclareSignal<GameOverEvent>();
    int gameOvers = 0;
    const Connection gameOver = bus.Subscribe<GameOverEvent>([&] { ++gameOvers; });
    std::vector<float> reports;
    std::vector<const void*> instances;
    const Connection progressed = bus.Subscribe<GameSignals::PlayerProgressEvent>([&](GameSignals::PlayerProgressEvent& evt) {
        reports.push_back(evt.Progress);
        // The address is kept for comparison only; the value is copied out above, because the next
        // report reuses the same object.
        instances.push_back(&evt);
    });
    GameObject& trackObject = scene().CreateGameObject("Track");
    SplineTrack& track = test::AddStraightTrack(trackObject, 10.0f);
    GameObject& vehicle = scene().CreateGameObject("Vehicle");
    auto& projector = vehicle.AddComponent<TrackProjector>();
    projector.SetTrack(&track);
    auto& wrapper = vehicle.AddComponent<VehicleWrapper>();
    wrapper.SetParts(nullptr, &projector);
    PlayerProgressController progress(wrapper, bus);
    for (const float z : {0.0f, 2.5f, 10.0f}) {
        vehicle.transform().SetPosition(Vector3(0, 0, z));
        // The projection has to be fresh before the tick: z = 2.5 on 10 units then reports 0.25.
        projector.Rebuild();
        progress.Tick();
    }
    // Also guards the indexed reads below.
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_NEAR(reports[0], 0.0f, 1e-4f);
    EXPECT_NEAR(reports[1], 0.25f, 1e-4f);
    EXPECT_NEAR(reports[2], 1.0f, 1e-4f);
    EXPECT_TRUE(std::all_of(instances.begin(), instances.end(), [&](const void* p) { return p == instances[0]; }));
    EXPECT_EQ(gameOvers, 0) << "the spawner alone wins the run";
    // The controller polls in Tick and attaches nothing to the end of the track, so it cannot win
    // the run by itself.
    EXPECT_EQ(projector.onEndReached().HandlerCount(), 0u);
    GameObject::Destroy(&vehicle);
    RunFrames(1);
    progress.Tick();  // the projector is gone: nothing read, nothing reported
    EXPECT_EQ(reports.size(), 3u);
}

}  // namespace
}  // namespace bc
