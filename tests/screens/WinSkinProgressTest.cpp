// The unlock bar: what one win adds, when it completes, what it stores and shows, and how it
// copes with a damaged store.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <optional>

#include "screens/ScreensFixture.h"

namespace bc {
namespace {

// Plays one win for each row of a table and checks the unlock bar twice: just after its Start,
// when the result is already stored and announced, and again once the fill has run. A row gives
// the stored values going in, then the stored values, texts and next screen expected out.
// Preferences are written before Build, and the AllowNext handler is subscribed before the
// game-over broadcast, so the signal sent during Start is not missed.
struct BarCase {
    const char* name;
    std::optional<float> storedProgress;
    std::optional<int> storedSkinNumber;
    // Indexed by the stored skin number: with ThreeEntries, number 2 adds 0.1, while 3 or -1 has
    // no entry and the 0.25 share applies.
    std::vector<float> perSkinNumber;
    int money;
    float progressAfter;
    int skinNumberAfter;
    bool lootboxNext;
    const char* firstText;
    const char* lastText;
};

class WinSkinProgressTest : public test::ScreensFixture, public ::testing::WithParamInterface<BarCase> {};

TEST_P(WinSkinProgressTest, OneWinAddsItsShareAndCompletesAtFull)
{
    const BarCase& c = GetParam();
    // The store refuses to write a NaN, so a NaN can only come from a damaged saved store.
    std::optional<MemoryPreferenceStore> damaged;
    // Declared after the store it refers to, so it is destroyed first and never outlives that
    // store.
    std::optional<PlayerPrefs::Scope> damagedScope;
    MemoryPreferenceStore* active = &store;
    if (c.storedProgress && std::isnan(*c.storedProgress)) {
        damaged.emplace(PreferenceValues{{std::string(PlayerPrefsService::SkinProgress.Name), *c.storedProgress}});
        damagedScope.emplace(*damaged);
        active = &*damaged;
    } else if (c.storedProgress) {
        PlayerPrefs::SetFloat(PlayerPrefsService::SkinProgress.Name, *c.storedProgress);
    }
    // Written after the scope is chosen, so the number lands in the same store as the progress.
    if (c.storedSkinNumber) PlayerPrefs::SetInt(PlayerPrefsService::SkinNumber.Name, *c.storedSkinNumber);
    VarSaver::MoneyCollected = c.money;
    progressBySkinNumber = c.perSkinNumber;
    Build();
    std::vector<bool> allowNext;
    o.bar->AllowNext.Subscribe(Event<bool>::Handler::Function([&](bool lootbox) { allowNext.push_back(lootbox); }));

    BroadcastGameOver(true);
    RunFrames(1);  // the bar starts: its first step runs inside Start
    ASSERT_EQ(allowNext.size(), 1u);
    EXPECT_EQ(allowNext[0], c.lootboxNext);
    EXPECT_EQ(o.win->IsLootboxNext(), c.lootboxNext);
    EXPECT_FLOAT_EQ(PlayerPrefsService::GetFloatValue(PlayerPrefsService::SkinProgress), c.progressAfter);
    EXPECT_EQ(PlayerPrefsService::GetIntValue(PlayerPrefsService::SkinNumber), c.skinNumberAfter);
    EXPECT_EQ(active->SaveCount(), 0) << "the next scene change saves, not the bar";
    EXPECT_EQ(o.percent->text(), c.firstText);
    EXPECT_EQ(o.money->text(), std::to_string(c.money));
    const float stored = c.storedProgress.value_or(0.01f);
    // Non-finite values are handled before the clamp: clamp would pass NaN through and turn
    // infinity into 1, yet both must start at 0.
    const float start = std::isfinite(stored) ? std::clamp(stored, 0.0f, 1.0f) : 0.0f;
    EXPECT_FLOAT_EQ(o.barImage->fillAmount(), start);

    RunFrames(135);  // 1 s wait and 1 s of filling
    EXPECT_EQ(o.percent->text(), c.lastText);
    // A completed bar is drawn full although its stored progress is already back to 0.
    EXPECT_FLOAT_EQ(o.barImage->fillAmount(), c.lootboxNext ? 1.0f : c.progressAfter);
    EXPECT_EQ(allowNext.size(), 1u) << "once per showing";
}

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();
const std::vector<float> ThreeEntries{0.25f, 0.2f, 0.1f};

// A fresh install goes from 0.01 to 0.26. 0.75 + 0.25 is exactly 1 and completes; 0.76 + 0.25 =
// 1.01 completes too, and the 0.01 left over is dropped.
INSTANTIATE_TEST_SUITE_P(
    Bar, WinSkinProgressTest,
    ::testing::Values(
        BarCase{"FreshInstall", {}, {}, {}, 0, 0.26f, 0, false, "1%", "26%"},
        BarCase{"OverflowCompletes", 0.76f, {}, {}, 37, 0.0f, 1, true, "76%", "100%"},
        BarCase{"ExactlyFullCompletes", 0.75f, {}, {}, 0, 0.0f, 1, true, "75%", "100%"},
        BarCase{"ListEntryForSkinNumber", 0.5f, 2, ThreeEntries, 0, 0.6f, 2, false, "50%", "60%"},
        BarCase{"NoListEntryKeepsEditorValue", 0.5f, 3, ThreeEntries, 0, 0.75f, 3, false, "50%", "75%"},
        BarCase{"NegativeSkinNumberKeepsEditorValue", 0.5f, -1, ThreeEntries, 0, 0.75f, -1, false, "50%", "75%"},
        BarCase{"NaNProgressRestartsAtZero", NaN, {}, {}, 0, 0.25f, 0, false, "0%", "25%"},
        BarCase{"InfiniteProgressRestartsAtZero", Inf, {}, {}, 0, 0.25f, 0, false, "0%", "25%"},
        BarCase{"NegativeProgressRestartsAtZero", -3.0f, {}, {}, 0, 0.25f, 0, false, "0%", "25%"},
        BarCase{"ProgressAboveFullShowsFullAndCompletes", 5.0f, {}, {}, 0, 0.0f, 1, true, "100%", "100%"},
        BarCase{"NegativeSkinNumberCompletesToTheFirstUnlock", 0.9f, -5, {}, 0, 0.0f, 1, true, "90%", "100%"},
        BarCase{"SkinNumberSaturates", 0.9f, INT_MAX, {}, 0, 0.0f, INT_MAX, true, "90%", "100%"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace bc
