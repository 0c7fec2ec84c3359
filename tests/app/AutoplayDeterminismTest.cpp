// The physics golden test. The tutorial level, played by the autoplay bot from a fresh data
// folder exactly as `boltcart --headless --autoplay --data-dir <fresh>` plays it, folds the
// vehicle's pose and velocity into one hash after every fixed step, from the first step of the
// game scene to the bot's run result. With a fixed step and the same pointer input the whole
// chain (wheels, forces, the solver, the bot reacting to what it sees) must repeat bit for bit:
// in the same process, and in every build we ship or test with (-O2 and the sanitizer build at
// -O0). A run that drifts in one build only is a bug to find (an uninitialised value, an
// unordered container walked in address order, fused or extended-precision arithmetic), never a
// second hash to record.
//
// When a change to the physics, the vehicle, the level or the bot is on purpose, the hash moves:
// check the game still plays as intended, then record the value the failure names.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/CommandLine.h"
#include "app/autoplay/AutoplayBot.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/render/IRenderer.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/content/ContentLoader.h"
#include "support/TempDir.h"
#include "vehicle/VehicleWrapper.h"

namespace bc {
namespace {

// Recorded from the default build and checked against the sanitizer build.
constexpr std::uint64_t TutorialHash = 0xeb850f3dc4b67520ull;
constexpr int TutorialSteps = 744;
const char* const TutorialRunLine = R"({"level":1,"result":"win","play_time":14.87,"coins":14,"money_total":14})";

// FNV-1a, 64 bits, over the exact bits of each float, low byte first.
struct Fnv1a {
    std::uint64_t value = 14695981039346656037ull;
    void Add(float f)
    {
        const auto bits = std::bit_cast<std::uint32_t>(f);
        for (int shift = 0; shift < 32; shift += 8) {
            value ^= (bits >> shift) & 0xFFu;
            value *= 1099511628211ull;
        }
    }
    void Add(const Vector3& v)
    {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
};

struct Trace {
    Fnv1a hash;
    int steps = 0;          // fixed steps hashed
    int vehicleSteps = 0;   // of which the vehicle's body was in the world
    bool finished = false;  // the bot has its run result: nothing after it counts
    std::string line;
};

// Joins the game scene after it is built, so the engine steps it after the physics world: it
// sees each step's result, as the components see it in the next step.
class StepRecorder final : public SceneSystem {
public:
    explicit StepRecorder(Scene& scene) : _scene(scene) {}
    void Record(Trace& trace) { _trace = &trace; }

    void FixedStep(float) override
    {
        if (!_trace || _trace->finished) return;
        ++_trace->steps;
        // Looked up every step: the vehicle may be assembled (or rebuilt) mid-run.
        const auto* vehicle = _scene.FindObjectOfType<VehicleWrapper>();
        Rigidbody* body = vehicle ? vehicle->VehicleRigidbody() : nullptr;
        if (!body || !body->isActiveAndEnabled()) {
            _trace->hash.Add(0.0f);  // a step without a vehicle still counts, in its place
            return;
        }
        ++_trace->vehicleSteps;
        const Transform& pose = body->transform();
        _trace->hash.Add(pose.position());
        const Quaternion rotation = pose.rotation();
        _trace->hash.Add(rotation.x);
        _trace->hash.Add(rotation.y);
        _trace->hash.Add(rotation.z);
        _trace->hash.Add(rotation.w);
        _trace->hash.Add(body->velocity());
        _trace->hash.Add(body->angularVelocity());
    }

private:
    Scene& _scene;
    Trace* _trace = nullptr;
};

std::string Hex(std::uint64_t value)
{
    char text[32];
    std::snprintf(text, sizeof text, "0x%016llxull", static_cast<unsigned long long>(value));
    return text;
}

class AutoplayDeterminismTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetLevel(LogLevel::Warn); }

    // RunGame's own steps for these arguments (it has no place to put a recorder in), up to the
    // bot's first run result: the frames after it only save the progress and quit. The run line
    // the command line prints ties the two together.
    Trace PlayTutorial()
    {
        test::TempDir data;  // fresh for every play, so the first launch is the tutorial
        CommandLine cl;
        std::string error;
        EXPECT_TRUE(CommandLine::Parse({"--headless", "--autoplay", "--data-dir", data.path()}, cl, error)) << error;
        SqlitePreferenceStore store(cl.dataDir);
        PlayerPrefs::Scope prefsScope(store);
        GameContent content;
        if (!LoadContent(BOLTCART_SOURCE_CONTENT_DIR, content, error)) {
            ADD_FAILURE() << error;
            return {};
        }
        // The game seeds from the clock; only particles and screen shake draw from it.
        Random::InitState(1);
        Time::Reset();

        Trace trace;
        AutoplayBot::Settings settings;
        settings.runs = cl.runs;
        AutoplayBot bot(settings, [&trace](const std::string& line) {
            trace.finished = true;
            trace.line = line;
        });
        Input::Reset();
        NullRenderer renderer({cl.width, cl.height});
        Engine engine(renderer, bot, false);
        bot.Attach(engine.scenes());
        RegisterGameScenes(engine.scenes(), content);
        engine.scenes().LoadScene(GameSceneIndex);
        engine.scenes().ApplyPendingLoad();

        Scene& game = *engine.scenes().activeScene();
        EXPECT_NE(game.FindSystem<PhysicsWorld>(), nullptr) << "the recorder must come after the physics world";
        game.System<StepRecorder>().Record(trace);
        // Far more frames than the bot's own limits allow, so a bot that never reports ends.
        for (int frame = 0; frame < 100000 && !trace.finished && !engine.quitRequested(); ++frame)
            engine.RunFrame(1.0f / 60.0f);
        EXPECT_EQ(bot.StopReason(), "");
        engine.scenes().UnloadAll();
        return trace;
    }
};

TEST_F(AutoplayDeterminismTest, TheTutorialReplaysToTheRecordedHashEveryStep)
{
    const Trace first = PlayTutorial();
    ASSERT_EQ(first.line, TutorialRunLine) << "not the run the command line plays";
    EXPECT_GT(first.vehicleSteps, 0);
    EXPECT_EQ(first.hash.value, TutorialHash) << "the physics changed: if on purpose, record the new hash "
                                              << Hex(first.hash.value) << " over " << first.steps << " fixed steps";
    EXPECT_EQ(first.steps, TutorialSteps) << "the run took another number of fixed steps: if on purpose, record "
                                          << first.steps << " with the hash " << Hex(first.hash.value);

    // Nothing a run leaves behind in the process (statics, pools, caches) may steer the next.
    const Trace second = PlayTutorial();
    EXPECT_EQ(second.line, first.line);
    EXPECT_EQ(second.steps, first.steps);
    EXPECT_EQ(Hex(second.hash.value), Hex(first.hash.value)) << "a second run in the same process drifted";
}

}  // namespace
}  // namespace bc
