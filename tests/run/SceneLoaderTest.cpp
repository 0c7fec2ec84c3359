// What every scene change writes and saves before it asks for the load, and the requests that
// are refused (a second one in the same frame, a step back below level 1, an unknown scene).
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "run/scenes/ChangeScene.h"
#include "run/scenes/SceneLoader.h"
#include "services/PlayerPrefsService.h"
#include "support/EngineFixture.h"

namespace bc {
namespace {

// Checks what a scene request leaves in the preference store and which scene it loads. A test
// stores a starting state, calls one or two requests, applies the pending load by hand and then
// reads back what was really saved. A request that is accepted writes its values, saves once and
// marks a load as pending; one that is refused does none of these. Saved must come last, since it
// restarts the store and throws away unsaved writes.
struct Progress {
    int level;
    bool firstLaunch;
    bool newLevel;
    bool operator==(const Progress&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Progress; a failed comparison then prints the fields instead of raw bytes.
void PrintTo(const Progress& p, std::ostream* os)
{
    *os << "{level " << p.level << ", first " << p.firstLaunch << ", new " << p.newLevel << "}";
}

class SceneLoaderTest : public test::EngineFixture {
protected:
    SceneLoaderTest()
    {
        // Loading a scene only bumps its counter, which is how Switch tells what happened. Indices
        // 0 and 1 are the two scenes the tests know; 7 stays unknown.
        build = [this](Scene&) { ++loads[0]; };
        engine.scenes().Register(1, "Lootbox", [this](Scene&) { ++loads[1]; });
    }
    void Store(const Progress& p)
    {
        PlayerPrefs::SetInt(PlayerPrefsService::Level.Name, p.level);
        PlayerPrefsService::SetBoolValue(PlayerPrefsService::IsFirstTimeLaunch, p.firstLaunch);
        PlayerPrefsService::SetBoolValue(PlayerPrefsService::IsNewLevel, p.newLevel);
        // Saved at once, so that after a refused request the restart in Saved falls back to this
        // state. It also counts as a save, so read SaveCount only after calling Store.
        ASSERT_TRUE(PlayerPrefs::Save());
    }
    // What the store holds on disk: unsaved writes are dropped first.
    Progress Saved()
    {
        // Without this, a request that wrote but forgot to save would still look correct.
        prefs.Restart();
        return {PlayerPrefsService::GetIntValue(PlayerPrefsService::Level),
                PlayerPrefsService::GetBoolValue(PlayerPrefsService::IsFirstTimeLaunch),
                PlayerPrefsService::GetBoolValue(PlayerPrefsService::IsNewLevel)};
    }
    // The frame's scene-switch step; answers the scene loaded, if any.
    std::optional<int> Switch()
    {
        // ApplyPendingLoad's effect is read from the counters: the one that grew names the scene,
        // and if neither did, nothing was pending.
        const int before0 = loads[0], before1 = loads[1];
        engine.scenes().ApplyPendingLoad();
        if (loads[0] != before0) return 0;
        if (loads[1] != before1) return 1;
        return std::nullopt;
    }

    MemoryPreferenceStore prefs;
    PlayerPrefs::Scope scope{prefs};
    int loads[2] = {0, 0};
};

struct LoaderCase {
    const char* name;
    // A plain function pointer, so requests that take an argument need the small wrappers below.
    void (*operation)();
    Progress before;
    Progress after;
    std::optional<int> loaded;  // nothing: no save, no load
};

class SceneLoaderOperationTest : public SceneLoaderTest, public ::testing::WithParamInterface<LoaderCase> {};

// One row covers an accepted or a refused request. If a scene is expected there is exactly one
// save, however many values were written, and a pending load; otherwise there is neither, and the
// state stays as stored.
TEST_P(SceneLoaderOperationTest, WritesSavesThenLoads)
{
    const LoaderCase& c = GetParam();
    Store(c.before);
    const int saves = prefs.SaveCount();
    c.operation();
    EXPECT_EQ(prefs.SaveCount(), saves + (c.loaded ? 1 : 0));
    EXPECT_EQ(SceneLoader::IsLoadPending(), c.loaded.has_value());
    EXPECT_EQ(Switch(), c.loaded);
    EXPECT_EQ(Saved(), c.after);
}

// The form without an index loads scene 0, as its rows in the table show; the others name their
// target.
void Next() { SceneLoader::LoadNextLevel(); }
void NextTo0() { SceneLoader::LoadNextLevel(0); }
void NextTo1() { SceneLoader::LoadNextLevel(1); }
void NextTo7() { SceneLoader::LoadNextLevel(7); }
void Previous() { SceneLoader::LoadPreviousLevel(); }
void PreviousTo1() { SceneLoader::LoadPreviousLevel(1); }

// {level, first launch, new level} before and after; the scene loaded.
INSTANTIATE_TEST_SUITE_P(
    Operations, SceneLoaderOperationTest,
    ::testing::Values(
        LoaderCase{"ReloadClearsNewLevelKeepsFirstLaunch", SceneLoader::ReloadLevel, {1, true, true}, {1, true, false}, 0},
        LoaderCase{"NextAdvancesAndReloads", Next, {1, true, false}, {2, false, true}, 0},
        LoaderCase{"NextToSceneZeroFromTheLootbox", NextTo0, {4, false, false}, {5, false, true}, 0},
        LoaderCase{"NextToIndexOne", NextTo1, {4, false, false}, {5, false, true}, 1},
        LoaderCase{"NextSaturatesAtIntMax", Next, {INT_MAX, false, false}, {INT_MAX, false, true}, 0},
        LoaderCase{"NextToUnknownSceneChangesNothing", NextTo7, {3, false, false}, {3, false, false}, std::nullopt},
        LoaderCase{"PreviousStepsBack", Previous, {3, false, true}, {2, false, true}, 0},
        LoaderCase{"PreviousToIndexStepsBack", PreviousTo1, {2, false, false}, {1, false, false}, 1},
        LoaderCase{"PreviousAtLevelOneDoesNothing", Previous, {1, false, true}, {1, false, true}, std::nullopt},
        LoaderCase{"PreviousToIndexAtLevelOneDoesNothing", PreviousTo1, {1, false, false}, {1, false, false}, std::nullopt},
        LoaderCase{"PreviousBelowOneDoesNothing", Previous, {-4, false, false}, {-4, false, false}, std::nullopt}),
    [](const auto& param) { return std::string(param.param.name); });

// The first request wins and the second must leave no trace, neither in the store nor in the
// target. From level 6 the result is always 7 and scene 0: a second "next" would have given 8,
// "previous" 6, and the lootbox requests scene 1.
TEST_F(SceneLoaderTest, RequestsWhileALoadIsPendingAreIgnored)
{
    struct Case {
        const char* name;
        void (*second)();
    };
    const Case cases[] = {{"next twice", Next},
                          {"next then reload", SceneLoader::ReloadLevel},
                          {"next then previous", Previous},
                          {"next then next to the lootbox", NextTo1},
                          {"next then a scene button", [] {
                               // A lambda without captures converts to the function pointer this
                               // field needs, so the button is created inside it.
                               ChangeScene button;
                               button.SceneName = "Lootbox";
                               button.Load();
                           }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store({6, false, false});
        const int saves = prefs.SaveCount();
        SceneLoader::LoadNextLevel();
        c.second();
        // One save for both calls, so the refusal comes before anything is written.
        EXPECT_EQ(prefs.SaveCount(), saves + 1);
        EXPECT_EQ(Switch(), 0);
        EXPECT_EQ(Saved(), (Progress{7, false, true}));
    }
    // Once the switch has happened, the next request goes through again.
    SceneLoader::LoadNextLevel();
    // The loop left level 7 saved and no load pending, so this request is accepted and moves on to
    // 8.
    EXPECT_EQ(Switch(), 0);
    EXPECT_EQ(Saved().level, 8);
}

TEST_F(SceneLoaderTest, ChangeSceneLoadsByName)
{
    ChangeScene button;
    button.SceneName = "Lootbox";
    button.Load();
    // Applying the load also clears it, so the next request is judged by its name alone and not
    // refused as a second one.
    EXPECT_EQ(Switch(), 1);
    button.SceneName = "NoSuchScene";
    button.Load();
    // A name that was not registered leaves nothing pending, so the switch step loads no scene.
    EXPECT_EQ(Switch(), std::nullopt);
}

}  // namespace
}  // namespace bc
