// What only the SQLite file does: its table layout, keeping the old state when a save fails,
// and moving an unusable file aside instead of crashing or overwriting it.
#include "engine/prefs/SqlitePreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace bc {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs SQL on the file through a connection of its own, as another tool would.
void Exec(const fs::path& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

std::vector<std::string> Query(const fs::path& path, const std::string& sql)
{
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(
        db, sql.c_str(),
        [](void* user, int n, char** values, char**) {
            std::string row;
            for (int i = 0; i < n; ++i) row += (i ? "|" : "") + std::string(values[i] ? values[i] : "NULL");
            static_cast<std::vector<std::string>*>(user)->push_back(row);
            return 0;
        },
        &rows, nullptr);
    sqlite3_close(db);
    return rows;
}

class LogCapture {
public:
    LogCapture()
    {
        Log::SetCapture([](LogLevel, std::string_view line, void* user) {
            static_cast<LogCapture*>(user)->lines.emplace_back(line);
        }, this);
    }
    ~LogCapture() { Log::SetCapture(nullptr, nullptr); }
    std::vector<std::string> lines;
};

class SqlitePreferenceStoreTest : public ::testing::Test {
protected:
    fs::path File() const { return fs::path(dir.path()) / "prefs.sqlite3"; }
    test::TempDir dir;
};

TEST_F(SqlitePreferenceStoreTest, AMissingDatabaseIsCreatedWithThePrefsTable)
{
    const fs::path dataDir = fs::path(dir.path()) / "not" / "yet";
    {
        SqlitePreferenceStore store(dataDir);
        EXPECT_EQ(store.Status(), SqlitePreferenceStore::OpenStatus::Created);
        EXPECT_TRUE(fs::exists(dataDir / "prefs.sqlite3"));
        store.SetInt("i", 3);
        store.SetFloat("f", 0.5f);
        store.SetString("s", "x");
        ASSERT_TRUE(store.Save());
    }
    // The file is a contract for tools: one row per key, the kind beside the value.
    EXPECT_EQ(Query(dataDir / "prefs.sqlite3", "SELECT key, kind, value, typeof(value) FROM prefs ORDER BY key"),
              (std::vector<std::string>{"f|float|0.5|real", "i|int|3|integer", "s|string|x|text"}));
    // The kind column refuses anything but the three kinds.
    sqlite3* db = nullptr;
    sqlite3_open((dataDir / "prefs.sqlite3").c_str(), &db);
    EXPECT_NE(sqlite3_exec(db, "INSERT INTO prefs VALUES('b', 'bool', 1)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    SqlitePreferenceStore reopened(dataDir);
    EXPECT_EQ(reopened.Status(), SqlitePreferenceStore::OpenStatus::Opened);
}

TEST_F(SqlitePreferenceStoreTest, AnEmptyFileIsAFreshStartNotDamage)
{
    WriteBytes(File(), "");
    LogCapture log;
    SqlitePreferenceStore store(dir.path());
    EXPECT_EQ(store.Status(), SqlitePreferenceStore::OpenStatus::Created);
    EXPECT_TRUE(log.lines.empty());
    store.SetInt("a", 1);
    EXPECT_TRUE(store.Save());
}

TEST_F(SqlitePreferenceStoreTest, AFileOutOfReachIsLeftAloneAndSavesReportFailure)
{
    // The data dir is a plain file, so no database can be made below it. That is not damage:
    // nothing may be moved, and the game still runs on what it writes in memory.
    const fs::path blocker = fs::path(dir.path()) / "blocker";
    WriteBytes(blocker, "not a folder");
    LogCapture log;
    SqlitePreferenceStore store(blocker);
    EXPECT_EQ(store.Status(), SqlitePreferenceStore::OpenStatus::MemoryOnly);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(ReadBytes(blocker), "not a folder");
    store.SetInt("Level", 2);
    EXPECT_EQ(store.GetInt("Level", 1), 2);
    EXPECT_FALSE(store.Save());
}

TEST_F(SqlitePreferenceStoreTest, AFailedSaveLeavesThePreviousStateAndCanBeRetried)
{
    SqlitePreferenceStore store(dir.path());
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());

    // Refuses one row in the middle of the save: the rows before it must be rolled back.
    Exec(File(), "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'm' "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    store.SetInt("a", 2);
    store.SetInt("b", 3);
    store.SetInt("m", 4);
    store.SetInt("z", 5);
    {
        LogCapture log;
        EXPECT_FALSE(store.Save());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("refused"), std::string::npos) << log.lines[0];
    }
    EXPECT_EQ(Query(File(), "SELECT key, value FROM prefs ORDER BY key"), (std::vector<std::string>{"a|1"}));
    EXPECT_EQ(store.GetInt("a", 0), 2) << "the session keeps its values";
    EXPECT_TRUE(store.HasPendingChanges());

    Exec(File(), "DROP TRIGGER refuse");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(Query(File(), "SELECT key, value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"a|2", "b|3", "m|4", "z|5"}));
}

TEST_F(SqlitePreferenceStoreTest, RowsWhoseValueDoesNotMatchTheirKindAreIgnored)
{
    {
        SqlitePreferenceStore create(dir.path());
        create.SetInt("ok", 3);
        ASSERT_TRUE(create.Save());  // the first save makes the table
    }
    Exec(File(), "INSERT INTO prefs VALUES ('text as int', 'int', 'abc'), "
                 "('real as int', 'int', 1.5), ('too big', 'int', 1099511627776), ('int as float', 'float', 2), "
                 "('int as string', 'string', 7), ('blob', 'string', x'00ff')");
    LogCapture log;
    SqlitePreferenceStore store(dir.path());
    EXPECT_EQ(store.GetInt("ok", 0), 3);
    EXPECT_EQ(store.GetFloat("int as float", 0.0f), 2.0f) << "a whole number is a fine float";
    for (const char* key : {"text as int", "real as int", "too big", "int as string", "blob"}) {
        EXPECT_FALSE(store.HasKey(key)) << key;
        EXPECT_EQ(store.GetInt(key, -1), -1) << key;
    }
    EXPECT_EQ(log.lines.size(), 1u);
    // Deleting such a key removes its row, although it never read as present.
    store.DeleteKey("blob");
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(Query(File(), "SELECT key FROM prefs WHERE key = 'blob'").empty());
}

// Another program's write transaction on the file, held until Release or the end of scope.
class WriteLock {
public:
    explicit WriteLock(const fs::path& file)
    {
        EXPECT_EQ(sqlite3_open(file.c_str(), &_db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(_db);
    }
    ~WriteLock() { Release(); }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;
    void Release()
    {
        if (!_db) return;
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(_db);
        _db = nullptr;
    }

private:
    sqlite3* _db = nullptr;
};

TEST_F(SqlitePreferenceStoreTest, ASaveWhileAnotherProgramWritesStaysPendingUntilASaveSucceeds)
{
    // On a fresh folder the table does not exist yet: opening must not need the write lock,
    // and the first save makes the table inside its own transaction.
    for (const bool fresh : {true, false}) {
        SCOPED_TRACE(fresh ? "fresh folder" : "saved progress");
        test::TempDir folder;
        const fs::path file = fs::path(folder.path()) / "prefs.sqlite3";
        if (!fresh) {
            SqlitePreferenceStore earlier(folder.path());
            earlier.SetInt("Level", 3);
            ASSERT_TRUE(earlier.Save());
        }
        WriteLock lock(file);
        SqlitePreferenceStore store(folder.path());
        ASSERT_NE(store.Status(), SqlitePreferenceStore::OpenStatus::MemoryOnly) << "reading needs no write lock";
        EXPECT_EQ(store.GetInt("Level", 1), fresh ? 1 : 3);
        store.SetInt("Level", 4);
        store.SetInt("MoneyTotal", 50);
        EXPECT_FALSE(store.Save());
        EXPECT_TRUE(store.LastSaveFailed());
        EXPECT_TRUE(store.HasPendingChanges());
        EXPECT_FALSE(store.Save()) << "still locked";

        lock.Release();
        EXPECT_TRUE(store.Save());
        EXPECT_FALSE(store.LastSaveFailed());
        EXPECT_FALSE(store.HasPendingChanges());
        EXPECT_EQ(Query(file, "SELECT key, value FROM prefs ORDER BY key"),
                  (std::vector<std::string>{"Level|4", "MoneyTotal|50"}));
    }
}

// Sound pages (the quick check passes) under a key index whose entry for "Level" points at the
// row of "MoneyTotal", as a damaged index can: a save of the level through it overwrote the
// money and left the level as it was.
void MakeDamagedIndex(const fs::path& file)
{
    Exec(file, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN ('int','float','string')), "
               "value NOT NULL); INSERT INTO prefs(rowid, key, kind, value) VALUES (10, 'Level', 'int', 7), "
               "(20, 'MoneyTotal', 'int', 120)");
    const std::size_t pageSize = std::stoul(Query(file, "PRAGMA page_size").at(0));
    const std::size_t root = std::stoul(Query(file, "SELECT rootpage FROM sqlite_master WHERE type = 'index'").at(0));
    std::string bytes = ReadBytes(file);
    // An index entry is the key's text followed by its row id, one byte for 10.
    const std::size_t page = (root - 1) * pageSize;
    const std::size_t at = bytes.find(std::string("Level\x0a"), page);
    ASSERT_LT(at + 5, page + pageSize) << "the entry of Level in the index page";
    bytes[at + 5] = 20;
    WriteBytes(file, bytes);
    ASSERT_EQ(Query(file, "PRAGMA quick_check"), std::vector<std::string>{"ok"});
    ASSERT_NE(Query(file, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
}

TEST_F(SqlitePreferenceStoreTest, ADamagedKeyIndexIsKeptAsideAndTheStoreRebuiltFromItsRows)
{
    MakeDamagedIndex(File());
    const std::string original = ReadBytes(File());
    {
        LogCapture log;
        SqlitePreferenceStore store(dir.path());
        ASSERT_EQ(store.Status(), SqlitePreferenceStore::OpenStatus::Rebuilt);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(store.MovedAsidePath().string()), std::string::npos) << log.lines[0];
        EXPECT_EQ(ReadBytes(store.MovedAsidePath()), original) << "the damaged file is kept byte for byte";
        EXPECT_EQ(store.GetInt("Level", 1), 7);
        EXPECT_EQ(store.GetInt("MoneyTotal", 0), 120);
        store.SetInt("Level", 8);
        ASSERT_TRUE(store.Save());
    }
    EXPECT_EQ(Query(File(), "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    SqlitePreferenceStore reopened(dir.path());
    EXPECT_EQ(reopened.Status(), SqlitePreferenceStore::OpenStatus::Opened);
    EXPECT_EQ(reopened.GetInt("Level", 1), 8) << "the win is stored under its own key";
    EXPECT_EQ(reopened.GetInt("MoneyTotal", 0), 120) << "and nothing else was overwritten";
}

// Bytes that are not a usable preference database, each made in the data dir.
struct Unusable {
    const char* name;
    std::function<void(const fs::path& file)> make;
};

class UnusableDatabaseTest : public SqlitePreferenceStoreTest, public ::testing::WithParamInterface<Unusable> {};

TEST_P(UnusableDatabaseTest, IsMovedAsideKeptAndReportedOnceAndTheStoreStartsEmpty)
{
    GetParam().make(File());
    const std::string original = ReadBytes(File());
    ASSERT_FALSE(original.empty());

    LogCapture log;
    auto store = std::make_unique<SqlitePreferenceStore>(dir.path());
    ASSERT_EQ(store->Status(), SqlitePreferenceStore::OpenStatus::RecoveredCorrupt);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].find('\n'), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find(File().string()), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find(store->MovedAsidePath().string()), std::string::npos) << log.lines[0];

    EXPECT_EQ(store->MovedAsidePath().parent_path(), File().parent_path());
    EXPECT_TRUE(store->MovedAsidePath().filename().string().starts_with("prefs.sqlite3.corrupt-"));
    EXPECT_EQ(ReadBytes(store->MovedAsidePath()), original) << "the player's file is kept byte for byte";
    EXPECT_FALSE(store->HasKey("Level"));
    EXPECT_EQ(store->GetInt("Level", 1), 1);

    // The new file works like a fresh one.
    store->SetInt("Level", 4);
    ASSERT_TRUE(store->Save());
    store = std::make_unique<SqlitePreferenceStore>(dir.path());
    EXPECT_EQ(store->Status(), SqlitePreferenceStore::OpenStatus::Opened);
    EXPECT_EQ(store->GetInt("Level", 1), 4);
}

void MakeBigDatabase(const fs::path& file)
{
    SqlitePreferenceStore store(file.parent_path());
    store.SetInt("Level", 9);
    for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(300, 'a' + i % 26));
    ASSERT_TRUE(store.Save());
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnusableDatabaseTest,
    ::testing::Values(
        Unusable{"Garbage", [](const fs::path& f) { WriteBytes(f, std::string(4096, '\x5a') + "not a database"); }},
        Unusable{"Truncated",
                 [](const fs::path& f) {
                     MakeBigDatabase(f);
                     fs::resize_file(f, fs::file_size(f) / 2);
                 }},
        Unusable{"DamagedPage",
                 [](const fs::path& f) {
                     MakeBigDatabase(f);
                     std::string bytes = ReadBytes(f);
                     for (std::size_t i = 4096 + 8; i < 4096 + 200; ++i) bytes[i] = '\xee';
                     WriteBytes(f, bytes);
                 }},
        // The header's schema format number (bytes 44-47) above 4: SQLite opens the file but
        // answers "unsupported file format" to every read.
        Unusable{"UnsupportedSchemaFormat",
                 [](const fs::path& f) {
                     MakeBigDatabase(f);
                     std::string bytes = ReadBytes(f);
                     bytes[47] = '\x10';
                     WriteBytes(f, bytes);
                 }},
        // The header's write version (byte 18) above 2: SQLite reads the file but refuses
        // every write, so no save would ever land.
        Unusable{"UnsupportedWriteVersion",
                 [](const fs::path& f) {
                     MakeBigDatabase(f);
                     std::string bytes = ReadBytes(f);
                     bytes[18] = '\x03';
                     WriteBytes(f, bytes);
                 }},
        Unusable{"OtherTableLayout",
                 [](const fs::path& f) { Exec(f, "CREATE TABLE prefs(name TEXT, number INTEGER)"); }},
        Unusable{"SomeoneElsesDatabase",
                 [](const fs::path& f) { Exec(f, "CREATE TABLE scores(player TEXT, points INTEGER)"); }}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace bc
