#include "services/PlayerPrefsService.h"

#include "engine/prefs/PlayerPrefs.h"

namespace bc {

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
    return PlayerPrefs::GetInt(preference.Name, preference.DefaultValue ? 1 : 0) == 1;
}

void PlayerPrefsService::SetBoolValue(const PlayerPreference<bool>& preference, bool value)
{
    PlayerPrefs::SetInt(preference.Name, value ? 1 : 0);
}

}  // namespace bc
