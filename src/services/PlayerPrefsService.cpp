#include "services/PlayerPrefsService.h"

#include "engine/prefs/PlayerPrefs.h"

namespace bc {

namespace {

// The one encoding of a bool in the store: the integer 1 for true, 0 for false. Only exactly 1
// reads true, so a damaged value such as 2 reads false whatever the key's default.
int StoredBool(bool value) { return value ? 1 : 0; }
bool FromStoredBool(int stored) { return stored == 1; }

}  // namespace

int PlayerPrefsService::GetIntValue(const PlayerPreference<int>& preference)
{
    return PlayerPrefs::GetInt(preference.Name, preference.DefaultValue);
}

float PlayerPrefsService::GetFloatValue(const PlayerPreference<float>& preference)
{
    return PlayerPrefs::GetFloat(preference.Name, preference.DefaultValue);
}

std::string PlayerPrefsService::GetStringValue(const PlayerPreference<std::string>& preference)
{
    return PlayerPrefs::GetString(preference.Name, preference.DefaultValue);
}

bool PlayerPrefsService::GetBoolValue(const PlayerPreference<bool>& preference)
{
    return FromStoredBool(PlayerPrefs::GetInt(preference.Name, StoredBool(preference.DefaultValue)));
}

void PlayerPrefsService::SetIntValue(const PlayerPreference<int>& preference, int value)
{
    PlayerPrefs::SetInt(preference.Name, value);
}

void PlayerPrefsService::SetFloatValue(const PlayerPreference<float>& preference, float value)
{
    PlayerPrefs::SetFloat(preference.Name, value);
}

void PlayerPrefsService::SetStringValue(const PlayerPreference<std::string>& preference, std::string_view value)
{
    PlayerPrefs::SetString(preference.Name, value);
}

void PlayerPrefsService::SetBoolValue(const PlayerPreference<bool>& preference, bool value)
{
    PlayerPrefs::SetInt(preference.Name, StoredBool(value));
}

}  // namespace bc
