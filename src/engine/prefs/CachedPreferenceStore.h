#pragma once
// The common part of the stores: every value lives in memory, writes and deletes are collected
// as pending changes, and Save hands them to Commit in one piece. A store only has to load its
// values and commit changes atomically.
#include <optional>

#include "engine/prefs/IPreferenceStore.h"
#include "engine/prefs/PreferenceValue.h"

namespace bc {

class CachedPreferenceStore : public IPreferenceStore {
public:
    // What happened since the last successful Save: first a DeleteAll (when `clearAll`), then
    // per key its last value, or nullopt when it was deleted.
    struct Changes {
        bool clearAll = false;
        std::map<std::string, std::optional<PreferenceValue>, std::less<>> writes;
        bool Empty() const { return !clearAll && writes.empty(); }
    };

    int GetInt(std::string_view key, int defaultValue) const override;
    float GetFloat(std::string_view key, float defaultValue) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool Save() override;
    bool LastSaveFailed() const override { return _lastSaveFailed; }

    bool HasPendingChanges() const { return !_pending.Empty(); }

protected:
    // Makes `changes` permanent, all or nothing; false when nothing of them was stored.
    virtual bool Commit(const Changes& changes) = 0;
    // Replaces every value and forgets pending changes (a load or a restart).
    void ResetValues(PreferenceValues values);

private:
    void Write(std::string_view key, PreferenceValue value);

    PreferenceValues _values;  // what reads answer: saved state plus pending changes
    Changes _pending;
    bool _lastSaveFailed = false;
};

}  // namespace bc
