#pragma once
// A preference store without a disk, for tests and for runs without a data dir. It keeps a
// "saved" snapshot that Save updates, so a test can simulate a restart: Restart() drops every
// unsaved change, as quitting the game would.
#include "engine/prefs/CachedPreferenceStore.h"

namespace bc {

class MemoryPreferenceStore : public CachedPreferenceStore {
public:
    // `saved` is what a previous session left behind.
    explicit MemoryPreferenceStore(PreferenceValues saved = {});

    // Back to the saved snapshot, as after quitting and starting again.
    void Restart();
    const PreferenceValues& Saved() const { return _saved; }
    // How often Save was called (also when nothing was pending); tests check save points.
    int SaveCount() const { return _saveCount; }
    // While set, every Save fails and keeps its changes pending, as a locked or full disk makes
    // the real store's saves fail.
    void SetSavesFail(bool fail) { _savesFail = fail; }

    bool Save() override;

protected:
    bool Commit(const Changes& changes) override;

private:
    PreferenceValues _saved;
    int _saveCount = 0;
    bool _savesFail = false;
};

}  // namespace bc
