#pragma once
// The key-value store that holds the player's progress: string keys, int/float/string values,
// and an explicit Save. Writes change what reads answer at once but reach the disk only with the
// next Save; whatever was written since the last Save is gone after a restart.
#include <string>
#include <string_view>

namespace bc {

class IPreferenceStore {
public:
    virtual ~IPreferenceStore() = default;

    // The value under `key`, or `defaultValue` when the key is absent or holds another kind
    // (a string where an int is asked reads as the default; nothing is converted).
    virtual int GetInt(std::string_view key, int defaultValue) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;

    // A write replaces the key's value and its kind.
    virtual void SetInt(std::string_view key, int value) = 0;
    // NaN is refused (logged, the key keeps its value): no store can hold it faithfully, and a
    // SQLite file would refuse the whole save for it.
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // Makes every pending write and delete permanent, all or nothing. False (and logged) when
    // that failed: then the stored state is the one of the previous Save and the changes stay
    // pending, so a later Save can still make them permanent.
    virtual bool Save() = 0;
    // True from a Save that failed until one succeeds: the player's progress is then held only
    // in memory, and the game says so on screen.
    virtual bool LastSaveFailed() const = 0;
};

}  // namespace bc
