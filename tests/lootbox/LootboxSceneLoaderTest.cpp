// The lootbox scene loader: one SceneLoaded per load, raised before StartLoading returns;
// activation only once the fade has run; a fade of no length lets it go at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "lootbox/LootboxSceneLoader.h"
#include "support/EngineFixture.h"

namespace bc {
namespace {

// Alpha starts at 0 so that a running fade can be seen raising it, and the three differing
// channels would expose a fade that replaced or swapped the colour.
constexpr Color FadeColor{0.1f, 0.2f, 0.3f, 0.0f};

// Runs the loader inside a small scene 0 that Build makes, with the lootbox scene reduced to a
// builder that counts its runs. The tests then step frames and compare three signs of progress:
// the SceneLoaded count, the permission to activate, and the name of the active scene.
class LootboxSceneLoaderTest : public test::EngineFixture {
protected:
    // This body runs before the base fixture's destructor, so nothing logged from there on is sent
    // to a test's local vector, which is gone by then.
    ~LootboxSceneLoaderTest() override { Log::SetCapture(nullptr, nullptr); }

    // Must come first in every test: loader and fade are null until scene 0 has been built. A
    // repeated call builds a new loader and fade, but the counters run on.
    void Build(float fadeOutTime, bool registerLootbox = true)
    {
        // The registration outlives a reload of scene 0, so a second Build in the same test must
        // not register the index again.
        if (registerLootbox && !registered) {
            registered = true;
            engine.scenes().Register(LootboxSceneLoader::LootboxSceneIndex, "Lootbox", [this](Scene&) { ++lootboxBuilds; });
        }
        // The builder has to be in place before the load below asks for scene 0. It takes
        // fadeOutTime by value because it is stored beyond this call.
        build = [this, fadeOutTime](Scene& s) {
            auto& canvas = s.CreateGameObject("Canvas").AddComponent<Canvas>();
            GameObject& fadeObject = s.CreateGameObject("Fade", &canvas.transform());
            fade = &fadeObject.AddComponent<Image>(FadeColor);
            loader = &s.CreateGameObject("LootboxSceneLoader").AddComponent<LootboxSceneLoader>();
            loader->SetFade(fade, fadeOutTime);
        };
        engine.scenes().LoadScene(0);
        // Completes the load here without running a frame, so that loader already points at the
        // new object when the next line subscribes to it.
        engine.scenes().ApplyPendingLoad();
        loader->SceneLoaded.Subscribe(Event<>::Handler::Function([this] { ++sceneLoaded; }));
    }
    std::string ActiveScene() { return scene().name(); }
    // False also when no load was started, so a test that means "held back" checks separately that
    // Operation exists.
    bool ActivationAllowed() const { return loader->Operation() && loader->Operation()->allowSceneActivation(); }
    // Frames until the fade's accumulated time reaches `time`, summed as the frames sum it.
    static int FramesToReach(float time)
    {
        // A quarter second is 15 frames on paper, but the float sum may fall just short and need
        // one more. Repeating the same additions gives the exact frame; a time of zero or less
        // gives 0.
        float t = 0.0f;
        int frames = 0;
        while (t < time) {
            t += 1.0f / 60.0f;
            ++frames;
        }
        return frames;
    }

    LootboxSceneLoader* loader = nullptr;
    Image* fade = nullptr;
    int sceneLoaded = 0;
    int lootboxBuilds = 0;
    bool registered = false;
};

// LoadScene is not called here, so no fade runs and the load has nothing to release it however
// many frames pass.
TEST_F(LootboxSceneLoaderTest, SceneLoadedOnceBeforeStartLoadingReturnsWhileActivationIsHeld)
{
    Build(0.25f);
    loader->StartLoading();
    EXPECT_EQ(sceneLoaded, 1) << "raised inside the call";
    ASSERT_NE(loader->Operation(), nullptr);
    EXPECT_FALSE(loader->Operation()->isDone());
    EXPECT_FALSE(ActivationAllowed());
    // The 30 extra frames go well past the preparation, so a late second event or an unwanted
    // switch would have time to appear.
    RunFrames(SceneManager::AsyncPrepareFrames + 30);
    EXPECT_EQ(sceneLoaded, 1) << "never a second time for this load";
    EXPECT_FLOAT_EQ(loader->Operation()->progress(), 0.9f) << "prepared and waiting";
    EXPECT_EQ(ActiveScene(), "Test");
    EXPECT_EQ(lootboxBuilds, 0);
}

// With the load prepared beforehand, the fade alone decides the frame in which permission is
// given.
TEST_F(LootboxSceneLoaderTest, ActivationWaitsForTheFrameWhoseFadeTimeReachesTheEnd)
{
    Build(0.25f);
    loader->StartLoading();
    RunFrames(SceneManager::AsyncPrepareFrames + 1);  // prepared: only the fade holds it back
    loader->LoadScene();
    EXPECT_EQ(fade->color.a, 0.0f);
    const int fadeFrames = FramesToReach(0.25f);
    float lastAlpha = 0.0f;
    // Stops one frame short of the end. If the fade takes 15 frames, 14 are checked here for
    // rising alpha and no permission, and the one after the loop must grant it.
    for (int frame = 1; frame < fadeFrames; ++frame) {
        RunFrames(1);
        EXPECT_FALSE(loader->IsAllowedToActivate()) << "frame " << frame;
        EXPECT_FALSE(ActivationAllowed()) << "frame " << frame;
        EXPECT_GT(fade->color.a, lastAlpha) << "frame " << frame;
        lastAlpha = fade->color.a;
    }
    RunFrames(1);
    EXPECT_TRUE(loader->IsAllowedToActivate());
    // The frame that reaches the end grants permission without writing the alpha, which therefore
    // keeps the value of the frame before.
    EXPECT_EQ(fade->color.a, lastAlpha) << "the alpha is not forced to 1";
    EXPECT_LT(fade->color.a, 1.0f);
    EXPECT_EQ(fade->color.r, FadeColor.r);
    EXPECT_EQ(fade->color.g, FadeColor.g);
    EXPECT_EQ(fade->color.b, FadeColor.b);
    EXPECT_EQ(ActiveScene(), "Test");
    RunFrames(1);  // the load sees the permission and the switch step takes it
    EXPECT_EQ(ActiveScene(), "Lootbox");
    EXPECT_EQ(lootboxBuilds, 1);
    EXPECT_EQ(sceneLoaded, 1);
}

// No fade length (or a nonsense one) allows at once and leaves the fade's colour alone; the
// switch still waits for the load to be prepared.
TEST_F(LootboxSceneLoaderTest, FadeOfNoLengthAllowsAtOnceWithoutTouchingTheColour)
{
    for (float time : {0.0f, -1.0f}) {
        SCOPED_TRACE(time);
        // The second pass starts from the lootbox scene that the first one activated; Build goes
        // back to scene 0, and the count must restart for the check of one build to hold.
        lootboxBuilds = 0;
        Build(time);
        loader->StartLoading();
        loader->LoadScene();
        // No frame has run since LoadScene, so the permission must have been given inside the
        // call.
        EXPECT_TRUE(loader->IsAllowedToActivate());
        EXPECT_EQ(fade->color, FadeColor);
        RunFrames(1);
        EXPECT_EQ(ActiveScene(), "Test") << "the load is not prepared yet";
        RunFrames(SceneManager::AsyncPrepareFrames);
        EXPECT_EQ(ActiveScene(), "Lootbox");
        EXPECT_EQ(lootboxBuilds, 1);
    }
}

// A second LoadScene neither cancels nor restarts the first fade; both run side by side and share
// the one permission.
TEST_F(LootboxSceneLoaderTest, TwoFadesTheFirstToFinishAllows)
{
    Build(0.25f);
    loader->StartLoading();
    loader->LoadScene();
    RunFrames(5);
    loader->LoadScene();
    // Together with the 5 frames before, this ends one short of the first fade. For a fade of 15
    // frames that is 5 + 9 = 14, when the second fade has run only 9.
    RunFrames(FramesToReach(0.25f) - 6);
    EXPECT_FALSE(loader->IsAllowedToActivate());
    RunFrames(1);
    EXPECT_TRUE(loader->IsAllowedToActivate()) << "the first fade's end, not the second's";
    RunFrames(1);
    EXPECT_EQ(ActiveScene(), "Lootbox");
    EXPECT_EQ(lootboxBuilds, 1);
}

// LoadScene works without StartLoading: the permission is still set, but there is no load for it
// to release.
TEST_F(LootboxSceneLoaderTest, FadeWithoutALoadOnlyDarkens)
{
    Build(0.25f);
    loader->LoadScene();
    // Half a second, twice the fade's length, so the fade has certainly ended.
    RunFrames(30);
    EXPECT_TRUE(loader->IsAllowedToActivate());
    EXPECT_GT(fade->color.a, 0.9f);
    EXPECT_EQ(ActiveScene(), "Test");
    EXPECT_EQ(lootboxBuilds, 0);
}

// A load that cannot begin is reported as such, never as a load that began.
TEST_F(LootboxSceneLoaderTest, MissingLootboxSceneRaisesLoadFailedNotSceneLoaded)
{
    std::vector<std::string> errors;
    // The lambda captures nothing; the vector reaches it through the user pointer and has to
    // outlive the logging done in this test.
    Log::SetCapture(
        [](LogLevel level, std::string_view line, void* user) {
            if (level >= LogLevel::Error) static_cast<std::vector<std::string>*>(user)->emplace_back(line);
        },
        &errors);
    // Leaves the lootbox index unregistered, which is what makes StartLoading fail.
    Build(0.25f, false);
    int failed = 0;
    loader->LoadFailed.Subscribe(Event<>::Handler::Function([&] { ++failed; }));
    loader->StartLoading();
    EXPECT_EQ(sceneLoaded, 0);
    EXPECT_EQ(failed, 1);
    bool named = false;
    for (const std::string& line : errors) named = named || line.find("lootbox scene") != std::string::npos;
    EXPECT_TRUE(named) << "the log says which load failed";
    // Further frames show that the failure is neither repeated nor followed by a late SceneLoaded.
    RunFrames(5);
    EXPECT_EQ(sceneLoaded, 0);
    EXPECT_EQ(failed, 1);
}

}  // namespace
}  // namespace bc
