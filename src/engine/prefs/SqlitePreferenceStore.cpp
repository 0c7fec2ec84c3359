#include "engine/prefs/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <climits>
#include <ctime>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace bc {
namespace {

namespace fs = std::filesystem;

// Another process holding the file (a second copy of the game) gets this long to let go.
constexpr int BusyTimeoutMs = 250;

// Damage to the file itself, as opposed to trouble reaching it (permissions, locks, a full or
// failing disk, memory): only damage justifies moving the player's file out of the way. Whatever
// else a read of an opened file answers comes from its bytes, such as a header naming a format
// this SQLite does not read ("unsupported file format", a plain SQLITE_ERROR): left in place,
// such a file would keep every start from saving anything.
bool IsDamage(int rc)
{
    switch (rc & 0xff) {
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_NOMEM:
    case SQLITE_AUTH:
    case SQLITE_INTERRUPT: return false;
    default: return true;
    }
}

std::string UtcStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// Renames `path` (and a journal left beside it, which must not be replayed into the new file)
// to a free name ending in .corrupt-<time>. Empty on failure, with the reason in `error`.
fs::path MoveAside(const fs::path& path, std::string& error)
{
    const std::string base = path.string() + ".corrupt-" + UtcStamp();
    std::error_code ec;
    fs::path target = base;
    for (int n = 2; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const fs::path side = path.string() + suffix;
        if (fs::exists(side, ec)) fs::rename(side, target.string() + suffix, ec);
    }
    return target;
}

// Text of a column; empty for NULL, which a table without our constraints can hold anywhere.
std::string_view ColumnText(sqlite3_stmt* s, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    if (!text) return {};
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(s, column))};
}

// The integrity check lists every bad page over many lines; the log gets one line, the first
// finding.
std::string FirstFinding(std::string_view report)
{
    std::string_view line;
    while (!report.empty()) {
        const std::size_t end = report.find('\n');
        line = report.substr(0, end);
        report = end == std::string_view::npos ? std::string_view() : report.substr(end + 1);
        if (!line.starts_with("***") && !line.empty()) break;
    }
    if (line.size() > 120) return std::string(line.substr(0, 120)) + "...";
    return line.empty() ? "no details" : std::string(line);
}

constexpr const char* CreateTableSql =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN "
    "('int','float','string')), value NOT NULL)";

// The text of the first row `sql` answers (a check's verdict); SQLITE_OK or the error code.
int FirstRow(sqlite3* db, const char* sql, std::string& text)
{
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(raw);
    if (rc == SQLITE_ROW) {
        text = std::string(ColumnText(raw, 0));
        rc = SQLITE_OK;
    }
    sqlite3_finalize(raw);
    return rc;
}

bool IsExpectedLayout(sqlite3* db, std::string& reason)
{
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &raw, nullptr) != SQLITE_OK) {
        reason = sqlite3_errmsg(db);
        return false;
    }
    struct Column {
        std::string name;
        int pk;
    };
    std::vector<Column> columns;
    while (sqlite3_step(raw) == SQLITE_ROW) {
        columns.push_back({std::string(ColumnText(raw, 1)), sqlite3_column_int(raw, 5)});
    }
    sqlite3_finalize(raw);
    const bool ok = columns.size() == 3 && columns[0].name == "key" && columns[0].pk == 1 &&
                    columns[1].name == "kind" && columns[2].name == "value";
    if (!ok) reason = "the prefs table has another layout";
    return ok;
}

}  // namespace

void SqlitePreferenceStore::StatementDeleter::operator()(sqlite3_stmt* statement) const
{
    sqlite3_finalize(statement);
}

SqlitePreferenceStore::SqlitePreferenceStore(const std::filesystem::path& dataDir) : _path(dataDir / FileName)
{
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    Open();
}

SqlitePreferenceStore::~SqlitePreferenceStore() { Close(); }

void SqlitePreferenceStore::Open()
{
    std::error_code ec;
    // SQLite takes an empty file for an empty database: that is a fresh start, not damage.
    const bool existed = fs::exists(_path, ec) && fs::file_size(_path, ec) > 0;

    PreferenceValues values;
    std::string reason;
    const LoadResult result = TryLoad(values, reason);
    if (result == LoadResult::Ok) {
        _status = existed ? OpenStatus::Opened : OpenStatus::Created;
        ResetValues(std::move(values));
        return;
    }
    Close();
    if (result == LoadResult::Failed) {
        Log::Error("Preferences: cannot open {} ({}); progress will not be saved in this session",
                   _path.string(), reason);
        return;
    }
    if (!ReplaceWithNewFile(reason)) return;
    if (result == LoadResult::IndexDamaged) {
        Rebuild(std::move(values), reason);
        return;
    }
    _status = OpenStatus::RecoveredCorrupt;
    Log::Warn("Preferences: {} is unusable ({}); moved it to {} and started with empty preferences",
              _path.string(), reason, _movedAside.string());
}

bool SqlitePreferenceStore::ReplaceWithNewFile(const std::string& reason)
{
    std::string moveError;
    _movedAside = MoveAside(_path, moveError);
    if (_movedAside.empty()) {
        Log::Error("Preferences: {} is unusable ({}) and cannot be moved aside ({}); progress will "
                   "not be saved in this session",
                   _path.string(), reason, moveError);
        return false;
    }
    PreferenceValues none;
    std::string retryReason;
    if (TryLoad(none, retryReason) != LoadResult::Ok) {
        Close();
        Log::Error("Preferences: {} is unusable ({}); moved it to {}, but cannot make a new one ({}); "
                   "progress will not be saved in this session",
                   _path.string(), reason, _movedAside.string(), retryReason);
        return false;
    }
    ResetValues({});
    return true;
}

void SqlitePreferenceStore::Rebuild(PreferenceValues rows, const std::string& reason)
{
    _status = OpenStatus::Rebuilt;
    const std::size_t count = rows.size();
    // Written as changes and saved: should this save fail, they stay pending for the next one
    // like any other change, and the session plays on with them.
    for (const auto& [key, value] : rows) {
        if (const int* i = std::get_if<int>(&value)) SetInt(key, *i);
        else if (const float* f = std::get_if<float>(&value)) SetFloat(key, *f);
        else SetString(key, std::get<std::string>(value));
    }
    const bool saved = Save();
    Log::Warn("Preferences: {} has a damaged key index ({}); kept it as {} and rebuilt the preferences from its "
              "{} readable entries{}",
              _path.string(), reason, _movedAside.string(), count, saved ? "" : " (not saved yet)");
}

SqlitePreferenceStore::LoadResult SqlitePreferenceStore::TryLoad(PreferenceValues& values, std::string& reason)
{
    // Every failure below says whether the file is damaged or merely out of reach.
    auto fail = [&](int rc) {
        reason = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc);
        return IsDamage(rc) ? LoadResult::Unusable : LoadResult::Failed;
    };

    int rc = sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(_db, 1);
    sqlite3_busy_timeout(_db, BusyTimeoutMs);
    // SQLite falls back to reading when the file cannot be written: every save would fail.
    if (sqlite3_db_readonly(_db, "main") == 1) {
        reason = "the file is read-only";
        return LoadResult::Failed;
    }

    // A truncated file often reads fine until a missing page is touched; the quick check
    // touches every page. The full check also compares the key index with the rows (the file
    // is a few pages, so it costs nothing): a wrong index would send saves to the wrong row.
    std::string verdict;
    if ((rc = FirstRow(_db, "PRAGMA quick_check", verdict)) != SQLITE_OK) return fail(rc);
    if (verdict != "ok") {
        reason = "damaged: " + FirstFinding(verdict);
        return LoadResult::Unusable;
    }
    // Writable when opened, read-only once its header was read: the header names a write
    // version this SQLite does not write, and every save would fail on it.
    if (sqlite3_db_readonly(_db, "main") == 1) {
        reason = "its header allows reading only";
        return LoadResult::Unusable;
    }
    if ((rc = FirstRow(_db, "PRAGMA integrity_check", verdict)) != SQLITE_OK) return fail(rc);
    const bool indexDamaged = verdict != "ok";
    if (indexDamaged) reason = FirstFinding(verdict);

    bool hasTable = false;
    bool hasOthers = false;
    sqlite3_stmt* raw = nullptr;
    if ((rc = sqlite3_prepare_v2(_db, "SELECT type, name, tbl_name FROM sqlite_master", -1, &raw, nullptr)) !=
        SQLITE_OK)
        return fail(rc);
    Statement schema(raw);
    while ((rc = sqlite3_step(schema.get())) == SQLITE_ROW) {
        const std::string_view type = ColumnText(schema.get(), 0);
        const std::string_view name = ColumnText(schema.get(), 1);
        const std::string_view table = ColumnText(schema.get(), 2);
        if (type == "table" && name == "prefs") hasTable = true;
        else if (table != "prefs" && !name.starts_with("sqlite_")) hasOthers = true;
    }
    if (rc != SQLITE_DONE) return fail(rc);
    schema.reset();

    if (!hasTable) {
        // Someone else's database in our place is kept too: it is not ours to overwrite.
        if (hasOthers) {
            reason = "it holds other tables and no prefs table";
            return LoadResult::Unusable;
        }
        return indexDamaged ? LoadResult::Unusable : LoadResult::Ok;  // the first Save makes the table
    }
    if (!IsExpectedLayout(_db, reason)) return LoadResult::Unusable;

    // Past any index, in the order the rows were written: when a damaged index has let a key be
    // written twice, the later row is the later value.
    if ((rc = sqlite3_prepare_v2(_db, "SELECT key, kind, value FROM prefs NOT INDEXED ORDER BY rowid", -1, &raw,
                                 nullptr)) != SQLITE_OK)
        return fail(rc);
    Statement select(raw);
    int ignored = 0;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        sqlite3_stmt* s = select.get();
        const int valueType = sqlite3_column_type(s, 2);  // before any text conversion below
        std::string key(ColumnText(s, 0));
        const std::string_view kind = ColumnText(s, 1);
        if (kind == "int" && valueType == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(s, 2);
            if (v < INT_MIN || v > INT_MAX) {
                ++ignored;
                continue;
            }
            values.insert_or_assign(std::move(key), static_cast<int>(v));
        } else if (kind == "float" && (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER)) {
            values.insert_or_assign(std::move(key), static_cast<float>(sqlite3_column_double(s, 2)));
        } else if (kind == "string" && valueType == SQLITE_TEXT) {
            values.insert_or_assign(std::move(key), std::string(ColumnText(s, 2)));
        } else {
            ++ignored;
        }
    }
    if (rc != SQLITE_DONE) return fail(rc);
    select.reset();

    if (ignored > 0)
        Log::Warn("Preferences: ignored {} entries of {} whose value does not match their kind", ignored,
                  _path.string());
    if (indexDamaged) return LoadResult::IndexDamaged;
    if (!PrepareStatements()) {
        reason = sqlite3_errmsg(_db);
        return LoadResult::Failed;
    }
    return LoadResult::Ok;
}

bool SqlitePreferenceStore::PrepareStatements()
{
    auto prepare = [&](const char* sql, Statement& out) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) return false;
        out.reset(raw);
        return true;
    };
    return prepare("INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                   "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                   _upsert) &&
           prepare("DELETE FROM prefs WHERE key = ?1", _delete) && prepare("DELETE FROM prefs", _deleteAll);
}

void SqlitePreferenceStore::Close()
{
    _upsert.reset();
    _delete.reset();
    _deleteAll.reset();
    if (_db) sqlite3_close(_db);
    _db = nullptr;
}

bool SqlitePreferenceStore::Execute(const char* sql)
{
    return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SqlitePreferenceStore::Commit(const Changes& changes)
{
    if (!_db) {
        Log::Warn("Preferences: not saved, {} could not be opened at start", _path.string());
        return false;
    }
    // Keys and values come from outside (content, the player's layout): they are only ever bound
    // as parameters, never spliced into SQL text.
    auto run = [](sqlite3_stmt* s) {
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return rc == SQLITE_DONE;
    };
    auto bindText = [](sqlite3_stmt* s, int index, std::string_view text) {
        // A null pointer would bind SQL NULL; an empty text must stay an empty text.
        const char* data = text.data() ? text.data() : "";
        return sqlite3_bind_text64(s, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK;
    };

    // IMMEDIATE takes the write lock up front, so a busy file fails here and not halfway. The
    // table is made under that lock too: a fresh folder is written by its first save and by
    // nothing else, and two writers can never both find it missing.
    bool ok = Execute("BEGIN IMMEDIATE") && Execute(CreateTableSql) && (_upsert || PrepareStatements());
    if (ok && changes.clearAll) ok = run(_deleteAll.get());
    for (auto it = changes.writes.begin(); ok && it != changes.writes.end(); ++it) {
        const auto& [key, value] = *it;
        if (!value) {
            ok = bindText(_delete.get(), 1, key) && run(_delete.get());
            continue;
        }
        sqlite3_stmt* s = _upsert.get();
        ok = bindText(s, 1, key) && bindText(s, 2, PreferenceKindName(*value));
        if (ok) {
            if (const int* i = std::get_if<int>(&*value)) ok = sqlite3_bind_int(s, 3, *i) == SQLITE_OK;
            else if (const float* f = std::get_if<float>(&*value)) ok = sqlite3_bind_double(s, 3, *f) == SQLITE_OK;
            else ok = bindText(s, 3, std::get<std::string>(*value));
        }
        ok = ok && run(s);
    }
    if (ok) ok = Execute("COMMIT");
    if (ok) return true;

    const std::string error = sqlite3_errmsg(_db);
    if (!sqlite3_get_autocommit(_db)) Execute("ROLLBACK");
    Log::Error("Preferences: saving {} failed ({}); the file keeps its previous state", _path.string(), error);
    return false;
}

}  // namespace bc
