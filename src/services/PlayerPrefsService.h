#pragma once
// Every key the game persists, with its type and default; readers and writers go through this
// table so that a key's name, its kind and its default live in one place. The entries are
// constants, fixed at compile time. A setter takes the entry itself, never its Name, so a value
// of the wrong kind cannot be written under a key. Nothing here saves the store (saving is the
// writer's decision).
//
// Bools are stored as the integers 1 and 0; a read is true only for exactly 1.
#include <string>
#include <string_view>

#include "services/PlayerPreference.h"

namespace bc {

class PlayerPrefsService {
public:
    PlayerPrefsService() = delete;

    // The field names are the key literals: saved progress depends on them, never rename one.
    static constexpr PlayerPreference<int> Level{"Level", 1};
    static constexpr PlayerPreference<float> SkinProgress{"SkinProgress", 0.01f};
    static constexpr PlayerPreference<int> SkinNumber{"SkinNumber", 0};
    static constexpr PlayerPreference<int> MoneyTotal{"MoneyTotal", 0};
    static constexpr PlayerPreference<std::string> PlayerSavedParts{"PlayerSavedParts", ""};
    static constexpr PlayerPreference<bool> PartsSaved{"PartsSaved", false};
    static constexpr PlayerPreference<bool> IsNewLevel{"IsNewLevel", false};
    static constexpr PlayerPreference<bool> AvailablePartsSaved{"AvailablePartsSaved", false};
    static constexpr PlayerPreference<std::string> AvailableSavedParts{"AvailableSavedParts", ""};
    static constexpr PlayerPreference<bool> IsNewPartsAdded{"IsNewPartsAdded", false};
    static constexpr PlayerPreference<std::string> AddedParts{"AddedParts", ""};
    static constexpr PlayerPreference<bool> WasUpgradeInfoSaved{"WasUpgradeInfoSaved", false};
    static constexpr PlayerPreference<std::string> UpgradeInfo{"UpgradeInfo", ""};
    // The only bool that starts true: a fresh install begins with the tutorial level.
    static constexpr PlayerPreference<bool> IsFirstTimeLaunch{"IsFirstTimeLaunch", true};
    static constexpr PlayerPreference<bool> WasConstructTutorialPlayed{"WasConstructTutorialPlayed", false};

    static int GetIntValue(const PlayerPreference<int>& preference);
    static float GetFloatValue(const PlayerPreference<float>& preference);
    static std::string GetStringValue(const PlayerPreference<std::string>& preference);
    static bool GetBoolValue(const PlayerPreference<bool>& preference);

    static void SetIntValue(const PlayerPreference<int>& preference, int value);
    static void SetFloatValue(const PlayerPreference<float>& preference, float value);
    static void SetStringValue(const PlayerPreference<std::string>& preference, std::string_view value);
    static void SetBoolValue(const PlayerPreference<bool>& preference, bool value);
};

}  // namespace bc
