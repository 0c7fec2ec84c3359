/*
 * Answers reads from one in-memory map and gathers edits in a second, which becomes the batch for
 * the next save. Write puts a value into both maps, while a delete erases it from the first and
 * leaves an empty optional in the second. Save passes that second map to the subclass's Commit and
 * empties it only on success, so a failed batch grows with later edits and is tried again whole.
 */
#include "engine/prefs/CachedPreferenceStore.h"

#include <cmath>

#include "engine/core/Log.h"

namespace bc {
namespace {

template <class T>
const T* Find(const PreferenceValues& values, std::string_view key)
{
    // An absent key and a value of another kind both come back as null, so the getters use their
    // default for either.
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

int CachedPreferenceStore::GetInt(std::string_view key, int defaultValue) const
{
    const int* v = Find<int>(_values, key);
    return v ? *v : defaultValue;
}

float CachedPreferenceStore::GetFloat(std::string_view key, float defaultValue) const
{
    const float* v = Find<float>(_values, key);
    return v ? *v : defaultValue;
}

std::string CachedPreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    const std::string* v = Find<std::string>(_values, key);
    return v ? *v : std::string(defaultValue);
}

void CachedPreferenceStore::SetInt(std::string_view key, int value) { Write(key, value); }

void CachedPreferenceStore::SetFloat(std::string_view key, float value)
{
    if (std::isnan(value)) {
        Log::Warn("Preference \"{}\": NaN cannot be stored; the key keeps its value", key);
        return;
    }
    Write(key, value);
}

void CachedPreferenceStore::SetString(std::string_view key, std::string_view value)
{
    Write(key, std::string(value));
}

bool CachedPreferenceStore::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

void CachedPreferenceStore::DeleteKey(std::string_view key)
{
    if (auto it = _values.find(key); it != _values.end()) _values.erase(it);
    // Recorded even for a key that reads absent: the database may still hold a row that could
    // not be loaded (a value of an unknown kind), and a delete should remove that too.
    auto it = _pending.writes.find(key);
    // SetInt of 5 followed by DeleteKey leaves one entry holding nullopt, so Commit sees only the
    // deletion.
    if (it == _pending.writes.end()) _pending.writes.emplace(std::string(key), std::nullopt);
    else it->second.reset();
}

void CachedPreferenceStore::DeleteAll()
{
    _values.clear();
    // Earlier edits can go because Commit applies the clear first; a write made after this is
    // collected anew and survives it.
    _pending.writes.clear();
    _pending.clearAll = true;
}

bool CachedPreferenceStore::Save()
{
    if (_pending.Empty()) return true;
    _lastSaveFailed = !Commit(_pending);
    if (_lastSaveFailed) return false;
    _pending = Changes{};
    return true;
}

void CachedPreferenceStore::ResetValues(PreferenceValues values)
{
    _values = std::move(values);
    _pending = Changes{};
}

void CachedPreferenceStore::Write(std::string_view key, PreferenceValue value)
{
    auto it = _values.find(key);
    // Copied, not moved: the pending map below still needs the value.
    if (it == _values.end()) _values.emplace(std::string(key), value);
    else it->second = value;
    auto pending = _pending.writes.find(key);
    if (pending == _pending.writes.end()) _pending.writes.emplace(std::string(key), std::move(value));
    else pending->second = std::move(value);
}

}  // namespace bc
