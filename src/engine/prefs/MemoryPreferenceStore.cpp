/*
 * Uses a second map in place of a disk: Commit replays the pending changes onto it, and Restart
 * copies it back over the live values.
 */
#include "engine/prefs/MemoryPreferenceStore.h"

namespace bc {

MemoryPreferenceStore::MemoryPreferenceStore(PreferenceValues saved) : _saved(std::move(saved))
{
    ResetValues(_saved);
}

void MemoryPreferenceStore::Restart() { ResetValues(_saved); }

bool MemoryPreferenceStore::Save()
{
    ++_saveCount;
    return CachedPreferenceStore::Save();
}

bool MemoryPreferenceStore::Commit(const Changes& changes)
{
    if (_savesFail) return false;
    // Clearing comes first so that writes made after a DeleteAll survive it.
    if (changes.clearAll) _saved.clear();
    for (const auto& [key, value] : changes.writes) {
        if (value) _saved.insert_or_assign(key, *value);
        else if (auto it = _saved.find(key); it != _saved.end()) _saved.erase(it);
    }
    return true;
}

}  // namespace bc
