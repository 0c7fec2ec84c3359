#pragma once
// The player's preferences in <dataDir>/prefs.sqlite3, table
//   prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN ('int','float','string')),
//         value NOT NULL)
// Everything is read into memory when the store opens; Save writes the pending changes in one
// transaction, so a crash or power cut during a save leaves the previous state on disk.
//
// The store never refuses to start. A file that is not a usable preference database (not SQLite
// at all, damaged, truncated, another table layout) is renamed to
// prefs.sqlite3.corrupt-<UTC time>, kept for inspection, reported in one log line, and the store
// starts empty in a new file. A file whose pages are sound but whose key index disagrees with
// its rows (the full integrity check finds it, the quick one does not) is kept aside the same
// way, and the new file is rebuilt from the rows, which are read without the index: saving
// through such an index would land values under the wrong key. When no file can be opened for
// writing at all (unwritable data dir or file, another process holding a lock) the store runs
// in memory only and every Save answers false.
//
// The table is created by the first Save, inside its write transaction, so opening a fresh
// folder needs no write lock and a save is the only moment the file is written.
#include <filesystem>
#include <memory>

#include "engine/prefs/CachedPreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace bc {

class SqlitePreferenceStore : public CachedPreferenceStore {
public:
    enum class OpenStatus {
        Opened,            // an existing database was loaded
        Created,           // there was none; a new, empty one was made
        RecoveredCorrupt,  // an unusable file was moved aside; a new, empty one was made
        Rebuilt,           // a file with a damaged index was moved aside; a new one holds its rows
        MemoryOnly,        // no database could be opened; nothing will be saved
    };

    static constexpr const char* FileName = "prefs.sqlite3";

    // Creates `dataDir` when it is missing.
    explicit SqlitePreferenceStore(const std::filesystem::path& dataDir);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    OpenStatus Status() const { return _status; }
    const std::filesystem::path& Path() const { return _path; }
    // Where an unusable file was moved to (RecoveredCorrupt, Rebuilt), else empty.
    const std::filesystem::path& MovedAsidePath() const { return _movedAside; }

protected:
    bool Commit(const Changes& changes) override;

private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;
    // IndexDamaged: `values` holds the rows, read past the index.
    enum class LoadResult { Ok, Unusable, IndexDamaged, Failed };

    void Open();
    // Moves the file aside and opens a new, empty one in its place; false (logged) on failure.
    bool ReplaceWithNewFile(const std::string& reason);
    void Rebuild(PreferenceValues rows, const std::string& reason);
    LoadResult TryLoad(PreferenceValues& values, std::string& reason);
    bool PrepareStatements();
    void Close();
    bool Execute(const char* sql);

    std::filesystem::path _path;
    std::filesystem::path _movedAside;
    OpenStatus _status = OpenStatus::MemoryOnly;
    sqlite3* _db = nullptr;
    Statement _upsert;
    Statement _delete;
    Statement _deleteAll;
};

}  // namespace bc
