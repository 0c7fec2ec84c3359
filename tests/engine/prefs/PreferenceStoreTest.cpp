// The behaviour both stores share, run against each: the memory store and a real SQLite file.
// "Restart" drops the store and makes a new one over what was saved, as quitting the game does.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "support/TempDir.h"

namespace bc {
namespace {

// Owns one store together with whatever backing must outlive it. Restart may destroy the store
// object, so a reference obtained from Store before it must not be used afterwards.
class Harness {
public:
    virtual ~Harness() = default;
    virtual IPreferenceStore& Store() = 0;
    virtual void Restart() = 0;
};

class MemoryHarness : public Harness {
public:
    IPreferenceStore& Store() override { return _store; }
    // Here the store object stays the same and goes back to its last saved state by itself.
    void Restart() override { _store.Restart(); }

private:
    MemoryPreferenceStore _store;
};

class SqliteHarness : public Harness {
public:
    SqliteHarness() : _store(std::make_unique<SqlitePreferenceStore>(_dir.path())) {}
    IPreferenceStore& Store() override { return *_store; }
    void Restart() override
    {
        // Close the old store before opening the next. With the assignment alone, the new store
        // would be built while the old one still had the file open.
        _store.reset();
        _store = std::make_unique<SqlitePreferenceStore>(_dir.path());
    }

private:
    // Declared before the store because members are built in this order and destroyed in reverse:
    // the folder exists when the store opens, and the store is gone before the folder is.
    test::TempDir _dir;
    std::unique_ptr<SqlitePreferenceStore> _store;
};

struct StoreKind {
    const char* name;
    // A factory rather than a finished harness, so that each test starts with an empty store of
    // its own.
    std::function<std::unique_ptr<Harness>()> make;
};

class PreferenceStoreTest : public ::testing::TestWithParam<StoreKind> {
protected:
    PreferenceStoreTest() : _harness(GetParam().make()) {}
    // Asks the harness on every call, which keeps the tests correct after Restart has replaced the
    // store.
    IPreferenceStore& store() { return _harness->Store(); }
    void Restart() { _harness->Restart(); }

private:
    std::unique_ptr<Harness> _harness;
};

TEST_P(PreferenceStoreTest, AbsentKeysReadAsTheCallersDefault)
{
    EXPECT_FALSE(store().HasKey("Level"));
    EXPECT_EQ(store().GetInt("Level", 7), 7);
    EXPECT_EQ(store().GetFloat("Level", 0.25f), 0.25f);
    EXPECT_EQ(store().GetString("Level", "none"), "none");
}

TEST_P(PreferenceStoreTest, SavedValuesComeBackExactlyAfterARestart)
{
    using namespace std::string_literals;
    const std::string longText(100000, 'x');
    // The keys try SQL quoting, multi-byte text and an embedded NUL. The s suffix on the NUL
    // literals keeps their full length; a plain literal would end at "nul".
    const struct {
        std::string key;
        int i;
        float f;
        std::string s;
    } cases[] = {
        {"plain", 1, 0.01f, "text"},
        {"", INT_MIN, -0.0f, ""},
        {"'; DROP TABLE prefs; --", INT_MAX, FLT_MAX, "\"quoted\" 'single' ;"},
        {"k\xC3\xA9y \xE2\x9C\x93", -1, FLT_TRUE_MIN, "\xE2\x82\xAC uni"},
        {"nul\0inside"s, 42, INFINITY, "a\0b"s},
        {"long", 0, -1.5e-30f, longText},
    };
    for (const auto& c : cases) {
        // One key holds one value of one kind, so each kind needs its own suffix, or the later
        // writes would replace the earlier ones.
        store().SetInt(c.key + "/i", c.i);
        store().SetFloat(c.key + "/f", c.f);
        store().SetString(c.key + "/s", c.s);
    }
    ASSERT_TRUE(store().Save());
    Restart();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The defaults 5, 5.0f and "default" occur in none of the cases, so a lost value cannot
        // pass as a stored one.
        EXPECT_EQ(store().GetInt(c.key + "/i", 5), c.i);
        // Compared as bits because -0.0f == 0.0f is true, and plain equality would miss a lost
        // sign.
        EXPECT_EQ(std::bit_cast<unsigned>(store().GetFloat(c.key + "/f", 5.0f)), std::bit_cast<unsigned>(c.f));
        EXPECT_EQ(store().GetString(c.key + "/s", "default"), c.s);
    }
    // A key with a NUL inside is its own key, not the prefix before the NUL.
    EXPECT_FALSE(store().HasKey("nul"));
}

TEST_P(PreferenceStoreTest, ChangesSinceTheLastSaveAreGoneAfterARestart)
{
    store().SetInt("kept", 1);
    store().SetString("deleted later", "still here");
    ASSERT_TRUE(store().Save());

    store().SetInt("kept", 2);
    store().SetInt("new", 3);
    store().DeleteKey("deleted later");
    EXPECT_EQ(store().GetInt("kept", 0), 2) << "a write is visible at once";
    EXPECT_FALSE(store().HasKey("deleted later"));
    Restart();
    EXPECT_EQ(store().GetInt("kept", 0), 1);
    EXPECT_FALSE(store().HasKey("new"));
    EXPECT_EQ(store().GetString("deleted later", ""), "still here");

    // This removal is never saved, so the restart must bring back the state of the one Save above,
    // with "kept" at 1.
    store().DeleteAll();
    Restart();
    EXPECT_EQ(store().GetInt("kept", 0), 1) << "an unsaved DeleteAll is undone too";
}

TEST_P(PreferenceStoreTest, SavedDeletesStayDeleted)
{
    store().SetInt("a", 1);
    store().SetInt("b", 2);
    store().SetInt("c", 3);
    ASSERT_TRUE(store().Save());

    store().DeleteKey("a");
    // Deleting an absent key is no error and must not make the following save fail.
    store().DeleteKey("never there");
    ASSERT_TRUE(store().Save());
    Restart();
    EXPECT_FALSE(store().HasKey("a"));
    EXPECT_TRUE(store().HasKey("b"));

    // Writes after a DeleteAll survive it; everything older does not.
    store().DeleteAll();
    // "c" is both cleared and written within one save, so the order counts: the old 3 goes, then
    // 30 is stored. "b" is only cleared and stays gone.
    store().SetInt("c", 30);
    store().SetInt("d", 4);
    ASSERT_TRUE(store().Save());
    Restart();
    EXPECT_FALSE(store().HasKey("b"));
    EXPECT_EQ(store().GetInt("c", 0), 30);
    EXPECT_EQ(store().GetInt("d", 0), 4);
}

TEST_P(PreferenceStoreTest, AValueOfAnotherKindReadsAsTheDefault)
{
    store().SetString("s", "5");
    store().SetInt("i", 5);
    store().SetFloat("f", 5.0f);
    ASSERT_TRUE(store().Save());
    // The first pass reads the values as set in this session; the Restart at its end makes the
    // second pass read them as loaded from the saved state.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "before restart" : "after restart");
        EXPECT_EQ(store().GetInt("s", -1), -1);
        EXPECT_EQ(store().GetFloat("s", -1.0f), -1.0f);
        EXPECT_EQ(store().GetFloat("i", -1.0f), -1.0f) << "an int is not read as a float";
        EXPECT_EQ(store().GetString("i", "d"), "d");
        EXPECT_EQ(store().GetInt("f", -1), -1);
        EXPECT_TRUE(store().HasKey("s"));
        Restart();
    }
    // A write replaces the kind as well.
    store().SetInt("s", 6);
    EXPECT_EQ(store().GetInt("s", -1), 6);
    EXPECT_EQ(store().GetString("s", "d"), "d");
}

TEST_P(PreferenceStoreTest, NaNIsRefusedAndDoesNotSpoilTheSave)
{
    store().SetFloat("f", 1.5f);
    // The refused write leaves the earlier 1.5 in place rather than removing the key. SQLite turns
    // a bound NaN into NULL, so it could not come back as the float that was set.
    store().SetFloat("f", NAN);
    store().SetInt("other", 1);
    EXPECT_EQ(store().GetFloat("f", 0.0f), 1.5f);
    ASSERT_TRUE(store().Save());
    Restart();
    EXPECT_EQ(store().GetFloat("f", 0.0f), 1.5f);
    EXPECT_EQ(store().GetInt("other", 0), 1);
}

// Runs each TEST_P above once per store. The last lambda puts the store's name into the test name,
// as in SavedDeletesStayDeleted/Sqlite, so the names must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Stores, PreferenceStoreTest,
                         ::testing::Values(StoreKind{"Memory", [] { return std::make_unique<MemoryHarness>(); }},
                                           StoreKind{"Sqlite", [] { return std::make_unique<SqliteHarness>(); }}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace bc
