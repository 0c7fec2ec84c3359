/*
 * Checks the preference service against a store held in memory. Values set through the service are
 * read raw from the store, and raw values put into the store are read through the service, so
 * neither direction can hide a mistake in the other. Writes are visible to reads at once but reach
 * the saved copy only through Save(), which is how the tests show that the setters do not persist
 * by themselves.
 */
#include "services/PlayerPrefsService.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceValue.h"

namespace bc {
namespace {

class PlayerPrefsServiceTest : public ::testing::Test {
protected:
    // The store has to be declared before the scope that refers to it: members are built in this
    // order and destroyed in reverse, so the scope never outlives its store.
    MemoryPreferenceStore store;
    PlayerPrefs::Scope scope{store};
};

// One row of expectations: the service's own entry by reference, beside the name and default it
// must have.
template <class T>
struct Key {
    const PlayerPreference<T>& entry;
    std::string_view name;
    T defaultValue;
};

TEST_F(PlayerPrefsServiceTest, EveryKeyHasItsStoredNameKindAndDefault)
{
    // Saved progress is found by these literals: written out here, not taken from the fields,
    // so that a rename of a field together with its key cannot pass. The kind is checked by
    // the compiler: each table takes only entries of its type.
    using S = PlayerPrefsService;
    const Key<int> ints[] = {{S::Level, "Level", 1}, {S::SkinNumber, "SkinNumber", 0}, {S::MoneyTotal, "MoneyTotal", 0}};
    // Comparing floats exactly works here because both sides come from a literal and no arithmetic
    // lies between.
    const Key<float> floats[] = {{S::SkinProgress, "SkinProgress", 0.01f}};
    const Key<std::string> strings[] = {{S::PlayerSavedParts, "PlayerSavedParts", ""},
                                        {S::AvailableSavedParts, "AvailableSavedParts", ""},
                                        {S::AddedParts, "AddedParts", ""},
                                        {S::UpgradeInfo, "UpgradeInfo", ""}};
    const Key<bool> bools[] = {{S::PartsSaved, "PartsSaved", false},
                               {S::IsNewLevel, "IsNewLevel", false},
                               {S::AvailablePartsSaved, "AvailablePartsSaved", false},
                               {S::IsNewPartsAdded, "IsNewPartsAdded", false},
                               {S::WasUpgradeInfoSaved, "WasUpgradeInfoSaved", false},
                               {S::IsFirstTimeLaunch, "IsFirstTimeLaunch", true},
                               {S::WasConstructTutorialPlayed, "WasConstructTutorialPlayed", false}};
    std::set<std::string_view> names;
    // Generic because the four tables have different element types; the names all go into one set.
    auto check = [&](const auto& table) {
        for (const auto& key : table) {
            EXPECT_EQ(key.entry.Name, key.name);
            EXPECT_EQ(key.entry.DefaultValue, key.defaultValue) << key.name;
            names.insert(key.entry.Name);
        }
    };
    check(ints);
    check(floats);
    check(strings);
    check(bools);
    // 3 ints, 1 float, 4 strings and 7 bools. Two entries sharing a name would overwrite each
    // other's stored value, and the set would come out smaller than 15.
    EXPECT_EQ(names.size(), 15u) << "fifteen keys, no two alike";
}

TEST_F(PlayerPrefsServiceTest, AFreshInstallReadsTheDefaults)
{
    using S = PlayerPrefsService;
    // Nothing has been written to the store, so each result comes from the entry's default.
    EXPECT_EQ(S::GetIntValue(S::Level), 1);
    EXPECT_EQ(S::GetFloatValue(S::SkinProgress), 0.01f);
    EXPECT_EQ(S::GetIntValue(S::SkinNumber), 0);
    EXPECT_EQ(S::GetIntValue(S::MoneyTotal), 0);
    EXPECT_EQ(S::GetStringValue(S::PlayerSavedParts), "");
    EXPECT_TRUE(S::GetBoolValue(S::IsFirstTimeLaunch));
    // The list holds pointers, so the entries themselves are examined and not copies.
    for (const auto* flag : {&S::PartsSaved, &S::IsNewLevel, &S::AvailablePartsSaved, &S::IsNewPartsAdded,
                             &S::WasUpgradeInfoSaved, &S::WasConstructTutorialPlayed})
        EXPECT_FALSE(S::GetBoolValue(*flag)) << flag->Name;
}

TEST_F(PlayerPrefsServiceTest, ABoolIsTrueOnlyWhenTheStoredIntegerIsExactlyOne)
{
    using S = PlayerPrefsService;
    // 2 and -1 are the telling cases: an ordinary conversion to bool would make them true, while
    // the service compares with 1.
    const struct {
        int stored;
        bool expected;
    } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& c : cases) {
        // The same answer whatever the entry's default.
        store.SetInt(S::IsFirstTimeLaunch.Name, c.stored);
        // The two entries have opposite defaults, true and false. A default leaking into the
        // result would make one of them differ.
        store.SetInt(S::PartsSaved.Name, c.stored);
        EXPECT_EQ(S::GetBoolValue(S::IsFirstTimeLaunch), c.expected) << c.stored;
        EXPECT_EQ(S::GetBoolValue(S::PartsSaved), c.expected) << c.stored;
    }
    // Something that is not an integer counts as absent: the default decides.
    store.SetString(S::IsFirstTimeLaunch.Name, "1");
    store.SetString(S::PartsSaved.Name, "1");
    // The text "1" is not parsed as a number. If it were, the second entry would read true as
    // well; instead each gives its own default.
    EXPECT_TRUE(S::GetBoolValue(S::IsFirstTimeLaunch));
    EXPECT_FALSE(S::GetBoolValue(S::PartsSaved));
}

TEST_F(PlayerPrefsServiceTest, SetBoolValueWritesOneOrZeroWithoutSaving)
{
    using S = PlayerPrefsService;
    S::SetBoolValue(S::PartsSaved, true);
    S::SetBoolValue(S::IsFirstTimeLaunch, false);
    // The fallback of -1 is neither of the values written, so a missing key cannot pass for a
    // stored 0 or 1.
    EXPECT_EQ(store.GetInt("PartsSaved", -1), 1);
    EXPECT_EQ(store.GetInt("IsFirstTimeLaunch", -1), 0);
    EXPECT_TRUE(S::GetBoolValue(S::PartsSaved));
    EXPECT_FALSE(S::GetBoolValue(S::IsFirstTimeLaunch));
    EXPECT_EQ(store.SaveCount(), 0);
    // The reads above already see the new values, yet the saved copy is empty: a caller that needs
    // them kept has to save separately.
    EXPECT_TRUE(store.Saved().empty());
}

TEST_F(PlayerPrefsServiceTest, TypedSettersWriteTheirKindUnderTheKeyWithoutSaving)
{
    using S = PlayerPrefsService;
    // None of these values equals its entry's default, so a setter that did nothing would be
    // caught by the reads below.
    S::SetIntValue(S::Level, 7);
    S::SetFloatValue(S::SkinProgress, 0.25f);
    S::SetStringValue(S::PlayerSavedParts, "a;b");
    S::SetBoolValue(S::IsNewLevel, true);
    EXPECT_EQ(S::GetIntValue(S::Level), 7);
    EXPECT_EQ(S::GetFloatValue(S::SkinProgress), 0.25f);
    EXPECT_EQ(S::GetStringValue(S::PlayerSavedParts), "a;b");
    EXPECT_EQ(store.SaveCount(), 0);
    EXPECT_TRUE(store.Saved().empty());

    // The stored kinds: an int, a float, a string, and the bool as the integer 1.
    ASSERT_TRUE(store.Save());
    // The whole saved map is compared, so a key too many fails as surely as a wrong value or kind.
    const PreferenceValues expected = {
        {"Level", 7}, {"SkinProgress", 0.25f}, {"PlayerSavedParts", std::string("a;b")}, {"IsNewLevel", 1}};
    EXPECT_EQ(store.Saved(), expected);
}

}  // namespace
}  // namespace bc
