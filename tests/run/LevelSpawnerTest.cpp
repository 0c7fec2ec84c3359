// Which level a run builds, what a level builds, and the one win at the end of its track.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "support/EngineFixture.h"
#include "run/RunTestSupport.h"
#include "messaging/EventManager.h"
#include "messaging/GameEvents.h"
#include "messaging/GameEventsHandler.h"
#include "messaging/GameSignals.h"
#include "engine/di/SignalBus.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/splines/SplinePositioner.h"
#include "engine/splines/TrackProjector.h"
#include "run/levels/LevelSpawner.h"
#include "run/levels/TutorialLevel.h"
#include "run/pickups/CanisterController.h"
#include "run/pickups/CoinController.h"
#include "services/PlayerPrefsService.h"
#include "vehicle/VehicleWrapper.h"

namespace bc {
namespace {

// Runs LevelSpawner and the levels it builds against a scene with one vehicle, whose
// TrackProjector reports triggers and the end of the track. A test writes the level number and the
// first-launch flag to an in-memory store, then constructs a spawner, which picks a template,
// builds it and hands its spline to the projector. The order matters: the stored values must be in
// place before the spawner exists, because its constructor does the choosing. After that, moving
// the vehicle and rebuilding the projector is what carries control back into the handlers, and the
// fixture's lists record what arrived.
struct LevelIndexCase {
    int level;
    int count;
    int index;
};

// The index is (level - 1) modulo count, lifted by count when the remainder is negative: level -5
// of 10 gives -6, remainder -6, index 4. INT_MIN must not wrap when one is subtracted: -2147483649
// leaves -9, so index 1. A count of zero or less has no valid index and answers -1.
TEST(LevelSpawnerIndex, PicksLevelMinusOneModuloCountNeverNegative)
{
    const LevelIndexCase cases[] = {
        {1, 10, 0},  {10, 10, 9}, {11, 10, 0}, {25, 10, 4},  {0, 10, 9},   {-5, 10, 4},
        {INT_MIN, 10, 1}, {INT_MAX, 10, 6}, {7, 1, 0}, {1, 0, -1}, {5, -3, -1},
    };
    for (const LevelIndexCase& c : cases)
        EXPECT_EQ(LevelSpawner::LevelIndex(c.level, c.count), c.index) << "level " << c.level << ", " << c.count
                                                                        << " levels";
}

// Fractions in these tests scale by this length: the trigger at 0.25 lies at z = 5, a pickup at
// 0.5 lies at z = 10.
constexpr float kTrackLength = 20.0f;

// Records wins and losses from both message paths.
struct GameOverRecorder {
    // Takes the event by reference so that its address can be compared with the shared instance; a
    // copy would defeat that check.
    void OnGameOver(GameOverEvent& evt)
    {
        global.push_back(evt.IsWin);
        // Sticky: one event that is a different object leaves this false for the rest of the test.
        sameInstance = sameInstance && &evt == &GameEventsHandler::GameOverEvent();
    }
    // Wins heard through EventManager; the list beside it holds those heard through the SignalBus,
    // so a double or missing report shows on the path that caused it.
    std::vector<bool> global;
    std::vector<bool> signal;
    // Starts true, so it says nothing until an event has arrived; read it together with the sizes
    // of the two lists.
    bool sameInstance = true;
};

class LevelSpawnerTest : public test::EngineFixture {
protected:
    using Settings = LevelSpawner::Settings;

    LevelSpawnerTest()
    {
        // Signals are declared before the subscriptions below and before a level is constructed
        // with this bus.
        bus.DeclareSignal<GameOverEvent>();
        bus.DeclareSignal<GameSignals::CoinCollectEvent>();
        bus.DeclareSignal<GameSignals::CanisterCollectEvent>();
        bus.DeclareSignal<GameSignals::TutorialTimeStopEvent>();
        connections.push_back(bus.Subscribe<GameOverEvent>([this](GameOverEvent& evt) {
            recorder.signal.push_back(evt.IsWin);
            recorder.sameInstance = recorder.sameInstance && &evt == &GameEventsHandler::GameOverEvent();
        }));
        connections.push_back(bus.Subscribe<GameSignals::TutorialTimeStopEvent>(
            [this](GameSignals::TutorialTimeStopEvent& evt) { timeStops.push_back(evt.IsEnable); }));
        vehicle = &scene().CreateGameObject("Vehicle");
        projector = &vehicle->AddComponent<TrackProjector>();
        wrapper = &vehicle->AddComponent<VehicleWrapper>();
        // The spawner is given only the wrapper, so this is how it reaches the projector.
        wrapper->SetParts(nullptr, projector);
        // Names count from 1 and indices from 0: levels[4] builds an object named "Level5".
        for (int i = 0; i < 10; ++i) levels.push_back(MakeLevel<Level>("Level" + std::to_string(i + 1)));
        tutorial = MakeLevel<TutorialLevel>("Tutorial");
    }
    // The shared event outlives each test, so a win left in it would carry over into the next one.
    ~LevelSpawnerTest() override { GameEventsHandler::GameOverEvent().IsWin = false; }

    // The function runs on each Build, so each built level owns a new track. Ordinary levels get
    // the "Stop" trigger too, which leaves the component type L as the one difference between them
    // and the tutorial.
    template <class L>
    std::unique_ptr<test::FunctionTemplate> MakeLevel(std::string name)
    {
        return std::make_unique<test::FunctionTemplate>(std::move(name), [](GameObject& object) {
            auto& level = object.AddComponent<L>();
            SplineTrack& track = test::AddStraightTrack(object, kTrackLength);
            track.AddTriggerGroup("Tutorial").AddTrigger(0.25, "Stop");
            level.SetSpline(&track);
        });
    }
    // Hands out raw pointers; the fixture keeps ownership, so the templates must outlive the
    // settings and a spawner made from them.
    Settings MakeSettings()
    {
        std::vector<const ObjectTemplate*> list;
        for (const auto& level : levels) list.push_back(level.get());
        return LevelSpawner::Settings(tutorial.get(), std::move(list));
    }
    // Call this before constructing the spawner. The values are written but not saved, which is
    // enough for reads in the same session.
    void StartRun(bool firstLaunch, int level)
    {
        PlayerPrefsService::SetBoolValue(PlayerPrefsService::IsFirstTimeLaunch, firstLaunch);
        PlayerPrefs::SetInt(PlayerPrefsService::Level.Name, level);
    }
    // Rebuild projects the new position at once, so no frame has to run for the projector to
    // report what the move passed.
    void DriveTo(float z)
    {
        vehicle->transform().SetPosition(Vector3(0, 0, z));
        projector->Rebuild();
    }
    int Built(const test::FunctionTemplate& t) const { return t.builds; }

    MemoryPreferenceStore prefs;
    // Declared after the store it refers to, so it is destroyed first and never refers to a dead
    // store.
    PlayerPrefs::Scope scope{prefs};
    SignalBus bus;
    // Declared after the bus, so the connections are destroyed before it.
    std::vector<Connection> connections;
    GameObject* vehicle = nullptr;
    TrackProjector* projector = nullptr;
    VehicleWrapper* wrapper = nullptr;  // the vehicle root: the projector, in the scene
    std::vector<std::unique_ptr<test::FunctionTemplate>> levels;
    std::unique_ptr<test::FunctionTemplate> tutorial;
    GameOverRecorder recorder;
    std::vector<bool> timeStops;
};

// First launch wins over the stored number: level 25 builds index 4 on a later launch, (25 - 1) %
// 10, but the tutorial on the first.
TEST_F(LevelSpawnerTest, BuildsTheStoredLevelAndPointsTheProjectorAtItsTrack)
{
    struct Case {
        bool firstLaunch;
        int level;
        int builtIndex;  // -1: the tutorial
    };
    const Case cases[] = {{false, 1, 0}, {false, 10, 9}, {false, 11, 0}, {false, 25, 4},
                          {false, 0, 9}, {false, -5, 4}, {true, 25, -1}, {true, 1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "first launch " << c.firstLaunch << ", level " << c.level);
        StartRun(c.firstLaunch, c.level);
        const Settings settings = MakeSettings();
        const test::FunctionTemplate& expected = c.builtIndex < 0 ? *tutorial : *levels[static_cast<std::size_t>(c.builtIndex)];
        // Cases share templates (levels 1 and 11 both build index 0) and the counter is not reset,
        // so only the increase can be checked.
        const int before = Built(expected);
        LevelSpawner spawner(bus, *wrapper, settings);
        ASSERT_NE(spawner.CurrentLevel(), nullptr);
        EXPECT_EQ(Built(expected), before + 1);
        EXPECT_EQ(spawner.CurrentLevel()->gameObject().name(),
                  c.builtIndex < 0 ? std::string("Tutorial") : "Level" + std::to_string(c.builtIndex + 1));
        EXPECT_EQ(spawner.CurrentLevel()->transform().parent(), nullptr) << "built at the scene root";
        EXPECT_EQ(spawner.CurrentLevel()->GetSignalBus(), &bus) << "constructed with the bus";
        // The projector must follow the track of the level just built, not the one left from the
        // previous case.
        EXPECT_EQ(projector->track(), spawner.CurrentLevel()->Spline());
        EXPECT_EQ(c.builtIndex < 0, dynamic_cast<TutorialLevel*>(spawner.CurrentLevel()) != nullptr);
    }
}

// With no usable template the spawner leaves its level null, adds no object, leaves the projector
// without a track and logs at warning level or above.
TEST_F(LevelSpawnerTest, NoLevelToOfferBuildsNothingAndSaysSo)
{
    struct Case {
        bool firstLaunch;
        Settings settings;
    };
    // An empty list has no index at all; a list of one null entry gives index (3 - 1) % 1 = 0 and
    // finds null there; a first launch without a tutorial does not fall back to the ordinary
    // levels.
    const Case cases[] = {{false, Settings(tutorial.get(), {})},
                          {false, Settings(tutorial.get(), {nullptr})},
                          {true, Settings(nullptr, {levels[0].get()})}};
    for (const Case& c : cases) {
        StartRun(c.firstLaunch, 3);
        const std::size_t objects = scene().ObjectCount();
        // Must exist before the spawner, since the message is logged during construction.
        test::LogCapture log;
        LevelSpawner spawner(bus, *wrapper, c.settings);
        EXPECT_EQ(spawner.CurrentLevel(), nullptr);
        EXPECT_EQ(scene().ObjectCount(), objects);
        EXPECT_EQ(projector->track(), nullptr);
        EXPECT_FALSE(log.lines.empty());
    }
}

// A vehicle root without its projector is a fault of the scene: the level is still built, and
// the fault is named instead of read through a null projector.
TEST_F(LevelSpawnerTest, AVehicleWithoutAProjectorStillGetsItsLevelAndSaysSo)
{
    StartRun(false, 2);
    const Settings settings = MakeSettings();
    // Only the wrapper's link is cut. The component stays on the vehicle, so the last check can
    // show that the spawner did not reach it by another way.
    wrapper->SetParts(nullptr, nullptr);
    test::LogCapture log;
    LevelSpawner spawner(bus, *wrapper, settings);
    ASSERT_NE(spawner.CurrentLevel(), nullptr);
    EXPECT_EQ(spawner.CurrentLevel()->gameObject().name(), "Level2");
    EXPECT_FALSE(log.lines.empty());
    EXPECT_EQ(projector->track(), nullptr);
}

// The end of the track may be reported several times, but the spawner turns only the first report
// into a win, sent once on each path.
TEST_F(LevelSpawnerTest, EndOfTrackWinsOnceOnBothBusesWithTheSharedInstance)
{
    StartRun(false, 2);
    const Settings settings = MakeSettings();
    auto listener = EventManager::Connect<GameOverEvent>(&recorder, &GameOverRecorder::OnGameOver);
    // Declared outside the block because the track is used again after the spawner is destroyed;
    // the built level stays in the scene.
    SplineTrack* track = nullptr;
    {
        LevelSpawner spawner(bus, *wrapper, settings);
        DriveTo(0);
        DriveTo(kTrackLength * 0.5f);
        EXPECT_TRUE(recorder.global.empty());
        // z = 21 is one unit past the end of the 20-unit track; the halfway stop at z = 10 must
        // not have counted.
        DriveTo(kTrackLength + 1);
        EXPECT_EQ(recorder.global, std::vector<bool>{true});
        EXPECT_EQ(recorder.signal, std::vector<bool>{true});
        EXPECT_TRUE(recorder.sameInstance);

        // A new journey along the same track reports its end again; the run stays won once.
        track = projector->track();
        // Detaching and reattaching the track starts the new journey; without it the second drive
        // would not test the spawner's own guard.
        projector->SetTrack(nullptr);
        projector->SetTrack(track);
        DriveTo(0);
        DriveTo(kTrackLength + 1);
        EXPECT_EQ(recorder.global.size(), 1u);
        EXPECT_EQ(recorder.signal.size(), 1u);
    }
    // Once the spawner is gone its handler is too: the projector can still report safely.
    projector->SetTrack(nullptr);
    projector->SetTrack(track);
    DriveTo(0);
    DriveTo(kTrackLength + 1);
    EXPECT_EQ(recorder.global.size(), 1u);
    // The recorders alone can't tell a silent handler from a removed one; the count proves that
    // the spawner disconnected.
    EXPECT_EQ(projector->onEndReached().HandlerCount(), 0u);
}

TEST_F(LevelSpawnerTest, LevelBuildsItsPickupsInOrderAsChildren)
{
    test::FunctionTemplate effect("Effect");
    // The unnamed pointer parameter only lets the compiler deduce P; callers pass a typed null and
    // it is never read. The effect is captured by reference, so it must outlive the templates made
    // here.
    auto pickup = [&effect]<class P>(const char* name, P*) {
        return test::FunctionTemplate(name, [&effect](GameObject& object) {
            auto& positioner = object.AddComponent<SplinePositioner>();
            object.AddComponent<P>().SetParts(&positioner, &effect);
        });
    };
    test::FunctionTemplate coin = pickup("Coin", static_cast<CoinController*>(nullptr));
    test::FunctionTemplate canister = pickup("Canister", static_cast<CanisterController*>(nullptr));

    struct Case {
        std::vector<Vector2> coins, canisters;
        std::vector<Vector3> positions;  // world positions of the children, in order
    };
    // Each pair is position and height. A position up to 1 is a fraction of the 20 units, a larger
    // one a distance: 0.5 lands at z = 10, 3 at z = 3, and 1 at the very end, z = 20.
    const Case cases[] = {
        {{{0.5f, 1}, {3, 0}}, {{1, 2}}, {{0, 1, 10}, {0, 0, 3}, {0, 2, 20}}},
        {{}, {{0.25f, 0}}, {{0, 0, 5}}},
        {{}, {}, {}},
    };
    for (const Case& c : cases) {
        GameObject& object = scene().CreateGameObject("Level");
        auto& level = object.AddComponent<Level>();
        level.SetSpline(&test::AddStraightTrack(object, kTrackLength));
        level.SetCoins(&coin, c.coins);
        level.SetBatteries(&canister, c.canisters);
        // Pickups are built here, so the spline and both lists have to be set first.
        level.ConstructLevel(bus);

        const auto& children = object.transform().children();
        ASSERT_EQ(children.size(), c.positions.size());
        for (std::size_t i = 0; i < children.size(); ++i) {
            GameObject& child = children[i]->gameObject();
            // Coins come first in list order, then canisters: with two coins, child 2 is the first
            // canister.
            EXPECT_EQ(child.name(), i < c.coins.size() ? "Coin" : "Canister");
            const Vector3 p = child.transform().position();
            EXPECT_NEAR(p.y, c.positions[i].y, 1e-3f) << child.name() << " " << i;
            EXPECT_NEAR(p.z, c.positions[i].z, 1e-3f) << child.name() << " " << i;
        }
    }
}

// The trigger lies at 0.25 of 20 units, z = 5. Driving to z = 4 must stay quiet and z = 6 must
// stop time, but only while the first-launch flag is set.
TEST_F(LevelSpawnerTest, TutorialTriggerStopsTimeOnlyOnTheFirstLaunch)
{
    for (const bool firstLaunch : {true, false}) {
        SCOPED_TRACE(firstLaunch ? "first launch" : "later launch");
        timeStops.clear();
        GameObject& object = tutorial->Build(scene(), nullptr);
        auto* level = object.GetComponent<TutorialLevel>();
        // No spawner takes part, so the test itself does the two steps a spawner would: construct
        // the level with the bus, then give the projector its spline.
        level->ConstructLevel(bus);
        projector->SetTrack(level->Spline());
        // Written before the frame in which Start runs, so the level sees this pass's flag from
        // the start.
        PlayerPrefsService::SetBoolValue(PlayerPrefsService::IsFirstTimeLaunch, firstLaunch);
        RunFrames(1);  // Start

        DriveTo(0);
        DriveTo(kTrackLength * 0.2f);
        EXPECT_TRUE(timeStops.empty()) << "before the trigger";
        DriveTo(kTrackLength * 0.3f);
        EXPECT_EQ(timeStops, firstLaunch ? std::vector<bool>{true} : std::vector<bool>{});
        // Takes the projector off this track so that the second pass begins a new journey on its
        // own.
        projector->SetTrack(nullptr);
    }
}

}  // namespace
}  // namespace bc
