/*
 * Checks that the static preference calls reach the installed store, and a built-in one when none
 * is installed. A scope swaps the store for its own lifetime only, so values written inside it
 * stay out of the built-in store.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include "engine/prefs/MemoryPreferenceStore.h"

namespace bc {
namespace {

TEST(PlayerPrefsTest, ForwardsToTheInstalledStoreAndFallsBackToTheBuiltInOne)
{
    // Nothing installed: a memory store still answers, with defaults and the caller's writes.
    PlayerPrefs::SetStore(nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerPrefsTest.a", 3), 3);
    PlayerPrefs::SetInt("PlayerPrefsTest.a", 4);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerPrefsTest.a"), 4);

    MemoryPreferenceStore store;
    {
        PlayerPrefs::Scope scope(store);
        EXPECT_EQ(&PlayerPrefs::Store(), &store);
        EXPECT_FALSE(PlayerPrefs::HasKey("PlayerPrefsTest.a"));
        PlayerPrefs::SetFloat("f", 0.5f);
        PlayerPrefs::SetString("s", "text");
        EXPECT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::DeleteKey("s");
        EXPECT_EQ(PlayerPrefs::GetString("s", "gone"), "gone");
    }
    // Only the Save call counts: the DeleteKey after it adds nothing, and neither does the end of
    // the scope.
    EXPECT_EQ(store.SaveCount(), 1);
    EXPECT_EQ(store.GetFloat("f", 0.0f), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerPrefsTest.a"), 4) << "the scope put the built-in store back";
    EXPECT_FALSE(PlayerPrefs::HasKey("f"));
    // The built-in store outlives this test, so its key must not be left for others to find.
    PlayerPrefs::DeleteKey("PlayerPrefsTest.a");
}

}  // namespace
}  // namespace bc
