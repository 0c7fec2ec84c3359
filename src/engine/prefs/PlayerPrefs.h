#pragma once
// The game's static door to the preference store. The app makes the store (normally a
// SqlitePreferenceStore in the data dir), installs it here and keeps it alive while it is
// installed; until then, and after SetStore(nullptr), a built-in memory store answers, so code
// and tests that run without an app still read defaults and see their own writes.
#include <string>
#include <string_view>

#include "engine/prefs/IPreferenceStore.h"

namespace bc {

class PlayerPrefs {
public:
    PlayerPrefs() = delete;

    // Not owned. Null goes back to the built-in memory store.
    static void SetStore(IPreferenceStore* store);
    static IPreferenceStore& Store();

    static int GetInt(std::string_view key, int defaultValue = 0) { return Store().GetInt(key, defaultValue); }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f)
    {
        return Store().GetFloat(key, defaultValue);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {})
    {
        return Store().GetString(key, defaultValue);
    }
    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static bool Save() { return Store().Save(); }
    static bool LastSaveFailed() { return Store().LastSaveFailed(); }

    // Installs a store for one scope and puts the previous one back (tests, tools).
    class Scope {
    public:
        explicit Scope(IPreferenceStore& store) : _previous(&Store()) { SetStore(&store); }
        ~Scope() { SetStore(_previous); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        IPreferenceStore* _previous;
    };
};

}  // namespace bc
