#include "services/PlayerPrefsService.h"

#include <gtest/gtest.h>

#include <string_view>

#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"

namespace bc {
namespace {

class PlayerPrefsServiceTest : public ::testing::Test {
protected:
    MemoryPreferenceStore store;
    PlayerPrefs::Scope scope{store};
};

TEST_F(PlayerPrefsServiceTest, EveryFieldIsNamedAfterItsKeyLiteral)
{
    // Saved progress is found by these literals; a renamed key would lose it.
#define BC_KEY(field) std::pair<std::string_view, std::string_view>(PlayerPrefsService::field.Name, #field)
    const std::pair<std::string_view, std::string_view> keys[] = {
        BC_KEY(Level),           BC_KEY(SkinProgress),        BC_KEY(SkinNumber),
        BC_KEY(MoneyTotal),      BC_KEY(PlayerSavedParts),    BC_KEY(PartsSaved),
        BC_KEY(IsNewLevel),      BC_KEY(AvailablePartsSaved), BC_KEY(AvailableSavedParts),
        BC_KEY(IsNewPartsAdded), BC_KEY(AddedParts),          BC_KEY(WasUpgradeInfoSaved),
        BC_KEY(UpgradeInfo),     BC_KEY(IsFirstTimeLaunch),   BC_KEY(WasConstructTutorialPlayed),
    };
#undef BC_KEY
    for (const auto& [name, field] : keys) EXPECT_EQ(name, field);
}

TEST_F(PlayerPrefsServiceTest, AFreshInstallReadsTheDefaults)
{
    using S = PlayerPrefsService;
    EXPECT_EQ(S::GetIntValue(S::Level), 1);
    EXPECT_EQ(S::GetFloatValue(S::SkinProgress), 0.01f);
    EXPECT_EQ(S::GetIntValue(S::SkinNumber), 0);
    EXPECT_EQ(S::GetIntValue(S::MoneyTotal), 0);
    EXPECT_EQ(S::GetStringValue(S::PlayerSavedParts), "");
    EXPECT_TRUE(S::GetBoolValue(S::IsFirstTimeLaunch));
    for (const auto* flag : {&S::PartsSaved, &S::IsNewLevel, &S::AvailablePartsSaved, &S::IsNewPartsAdded,
                             &S::WasUpgradeInfoSaved, &S::WasConstructTutorialPlayed})
        EXPECT_FALSE(S::GetBoolValue(*flag)) << flag->Name;
}

TEST_F(PlayerPrefsServiceTest, ABoolIsTrueOnlyWhenTheStoredIntegerIsExactlyOne)
{
    using S = PlayerPrefsService;
    const struct {
        int stored;
        bool expected;
    } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& c : cases) {
        // The same answer whatever the entry's default.
        store.SetInt(S::IsFirstTimeLaunch.Name, c.stored);
        store.SetInt(S::PartsSaved.Name, c.stored);
        EXPECT_EQ(S::GetBoolValue(S::IsFirstTimeLaunch), c.expected) << c.stored;
        EXPECT_EQ(S::GetBoolValue(S::PartsSaved), c.expected) << c.stored;
    }
    // Something that is not an integer counts as absent: the default decides.
    store.SetString(S::IsFirstTimeLaunch.Name, "1");
    store.SetString(S::PartsSaved.Name, "1");
    EXPECT_TRUE(S::GetBoolValue(S::IsFirstTimeLaunch));
    EXPECT_FALSE(S::GetBoolValue(S::PartsSaved));
}

TEST_F(PlayerPrefsServiceTest, SetBoolValueWritesOneOrZeroWithoutSaving)
{
    using S = PlayerPrefsService;
    S::SetBoolValue(S::PartsSaved, true);
    S::SetBoolValue(S::IsFirstTimeLaunch, false);
    EXPECT_EQ(store.GetInt("PartsSaved", -1), 1);
    EXPECT_EQ(store.GetInt("IsFirstTimeLaunch", -1), 0);
    EXPECT_TRUE(S::GetBoolValue(S::PartsSaved));
    EXPECT_FALSE(S::GetBoolValue(S::IsFirstTimeLaunch));
    EXPECT_EQ(store.SaveCount(), 0);
    EXPECT_TRUE(store.Saved().empty());
}

}  // namespace
}  // namespace bc
