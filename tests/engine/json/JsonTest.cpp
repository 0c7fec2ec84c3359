/*
 * Writes records to JSON text, reads them back and checks both the values and the error messages.
 * The record types declare their members through macros, and Json::Write and Json::Read work from
 * those declarations, nested records, vectors and optionals included. A read either fills the
 * target completely, with defaults for absent members, or refuses the text, names the reason and
 * leaves the target alone. Lists are records joined by semicolons, where one bad record costs only
 * itself.
 */
#include "engine/json/Json.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace bc {
namespace {

// Covers a string, a nested vector, an integer and a float in one record; the defaulted equality
// lets the tests compare whole records.
struct PlacedPart {
    std::string ID;
    Vector2Int GridPosition{};
    int Rotation = 0;
    float Scale = 0;
    bool operator==(const PlacedPart&) const = default;
};
BC_JSON_RECORD(PlacedPart, ID, GridPosition, Rotation, Scale)

class Upgrade {
public:
    Upgrade() = default;
    Upgrade(std::string partId, int level) : _partId(std::move(partId)), _upgradeLevel(level) {}
    bool operator==(const Upgrade&) const = default;

private:
    std::string _partId;
    int _upgradeLevel = 0;
    // The members are private, so the declaration sits inside the class, unlike the other records
    // here, which are declared after their type.
    BC_JSON_RECORD_FRIEND(Upgrade, _partId, _upgradeLevel)
};

// Holds the two wrappers: a vector of records, and an optional that is written as null when empty
// instead of being left out.
struct Shelf {
    std::vector<PlacedPart> Parts;
    std::optional<int> Limit;
    bool operator==(const Shelf&) const = default;
};
BC_JSON_RECORD(Shelf, Parts, Limit)

// Defaults that differ from zero, and a nested default that differs from the nested record's
// own, so a test can tell which default a missing member took.
struct Tuned {
    std::string Name = "plain";
    Vector2Int Cell{3, 4};
    int Turns = 2;
    std::optional<int> Limit = 7;
    bool operator==(const Tuned&) const = default;
};
BC_JSON_RECORD(Tuned, Name, Cell, Turns, Limit)

struct Rack {
    // Differs from Tuned's own defaults in every member, so {"Main":{"Cell":{"y":8}}} must give
    // the cell {1, 8}; {3, 8} would mean the nested record had started from Tuned's defaults.
    Tuned Main{"main", {1, 1}, 1, std::nullopt};
    std::vector<Tuned> Spares{};
    int Count = 5;
    bool operator==(const Rack&) const = default;
};
BC_JSON_RECORD(Rack, Main, Spares, Count)

TEST(JsonTest, WritesCompactMembersInDeclarationOrder)
{
    // The scale must come out as the short 0.1, not as the longer decimal expansion of the nearest
    // float.
    EXPECT_EQ(Json::Write(PlacedPart{"Wheel", {2, 3}, 1, 0.1f}),
              R"({"ID":"Wheel","GridPosition":{"x":2,"y":3},"Rotation":1,"Scale":0.1})");
    EXPECT_EQ(Json::Write(Upgrade("Cabin", 4)), R"({"_partId":"Cabin","_upgradeLevel":4})");
    EXPECT_EQ(Json::Write(Shelf{{{"a", {0, -1}, 3, 2.5f}}, std::nullopt}),
              R"({"Parts":[{"ID":"a","GridPosition":{"x":0,"y":-1},"Rotation":3,"Scale":2.5}],"Limit":null})");
}

TEST(JsonTest, RecordsReadBackAsWritten)
{
    // The string mixes characters that need escaping with a semicolon, which separates records in
    // a list, and a three-byte UTF-8 character.
    const PlacedPart part{"quote \" slash \\ semi ; \xE2\x82\xAC", {-7, 120}, 3, -12.75f};
    PlacedPart readPart;
    ASSERT_TRUE(Json::Read(Json::Write(part), readPart));
    EXPECT_EQ(readPart, part);

    const Upgrade upgrade("Block", 2);
    Upgrade readUpgrade;
    ASSERT_TRUE(Json::Read(Json::Write(upgrade), readUpgrade));
    EXPECT_EQ(readUpgrade, upgrade);

    const Shelf shelf{{part, PlacedPart{"b", {1, 1}, 0, 1}}, 5};
    Shelf readShelf;
    ASSERT_TRUE(Json::Read(Json::Write(shelf), readShelf));
    EXPECT_EQ(readShelf, shelf);

    // Members the record does not declare are ignored; member order does not matter.
    ASSERT_TRUE(Json::Read(R"({"Rotation":2,"New":[1],"Scale":1,"GridPosition":{"y":5,"x":4},"ID":"c"})", readPart));
    EXPECT_EQ(readPart, (PlacedPart{"c", {4, 5}, 2, 1.0f}));
}

TEST(JsonTest, FloatsReadBackToTheSameBits)
{
    // The edge values include negative zero, the smallest subnormal and the largest finite floats.
    std::vector<float> values = {0.0f, -0.0f, 0.01f, 0.1f, 1.0f / 3.0f, FLT_MAX, -FLT_MAX, FLT_MIN, FLT_TRUE_MIN,
                                 16777217.0f, 1e-30f};
    // The fixed seed gives the same values on every run, so a failure can be repeated.
    std::mt19937 random(1234);
    while (values.size() < 20000) {
        // Random bit patterns spread over the whole exponent range, which random decimal values
        // would not do. Infinities and NaNs are dropped by the next line, as JSON has no number
        // for them.
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (std::isfinite(f)) values.push_back(f);
    }
    for (float f : values) {
        PlacedPart part;
        part.Scale = f;
        PlacedPart back;
        ASSERT_TRUE(Json::Read(Json::Write(part), back));
        // Comparing bits tells -0.0 from 0.0, which == treats as equal.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back.Scale), std::bit_cast<std::uint32_t>(f)) << f;
    }
}

TEST(JsonTest, TextThatDoesNotFitTheRecordIsRefusedWithAReason)
{
    // The two large rotations lie one past either end of a 32-bit int: 2147483648 and -2147483649.
    // A scale of 1e300 is a valid double but does not fit a float. The last two texts begin with a
    // complete record and must still fail because of what follows it.
    const struct {
        const char* text;
        const char* reason;  // part of the message
    } cases[] = {
        {"", "parse"},
        {"not json", "parse"},
        {R"([1,2])", "expected an object, got array"},
        {R"({"ID":"a","GridPosition":{"x":1,"y":2},"Rotation":"1","Scale":1})", "Rotation: expected an integer"},
        {R"({"ID":"a","GridPosition":{"x":1,"y":2},"Rotation":1.5,"Scale":1})", "Rotation: expected an integer"},
        {R"({"ID":"a","GridPosition":{"x":1,"y":2},"Rotation":true,"Scale":1})", "Rotation: expected an integer"},
        {R"({"ID":"a","GridPosition":{"x":1,"y":2},"Rotation":2147483648,"Scale":1})", "Rotation: integer"},
        {R"({"ID":"a","GridPosition":{"x":1,"y":2},"Rotation":-2147483649,"Scale":1})", "out of range"},
        {R"({"ID":null,"GridPosition":{"x":1,"y":2},"Rotation":1,"Scale":1})", "ID: expected a string, got null"},
        {R"({"ID":"a","GridPosition":{"x":1,"y":2},"Rotation":1,"Scale":null})", "Scale: expected a number"},
        {R"({"ID":"a","GridPosition":{"x":1,"y":2},"Rotation":1,"Scale":1e300})", "Scale: number"},
        {R"({"ID":"a","GridPosition":{"x":1,"y":2},"Rotation":1,"Scale":1} trailing)", "parse"},
        {R"({"ID":"a","GridPosition":{"x":1,"y":2},"Rotation":1,"Scale":1};{"ID":"b"})", "parse"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts with values found in none of the texts, so a read that stored some members before
        // failing would show in the comparison below.
        PlacedPart out{"untouched", {9, 9}, 9, 9};
        std::string error;
        EXPECT_FALSE(Json::Read(c.text, out, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(out, (PlacedPart{"untouched", {9, 9}, 9, 9}));
        EXPECT_FALSE(Json::Read(c.text, out)) << "no error string needed";
    }
}

TEST(JsonTest, AbsentMembersTakeTheDefaultsOfAFreshRecordAndPresentOnesMustFit)
{
    // Supplies the values expected for members missing from elements of Spares, which have no
    // default of their own in Rack and so start from Tuned's.
    const Tuned fresh;
    const struct {
        const char* text;
        std::optional<Rack> expected;  // nullopt: refused
        const char* reason = "";       // part of the message when refused
    } cases[] = {
        // absent members, at the top and inside nested records, vector elements and vectors
        {"{}", Rack{}},
        {R"({"Count":9})", Rack{.Count = 9}},
        {R"({"Main":{"Turns":3}})", Rack{.Main = {"main", {1, 1}, 3, std::nullopt}}},
        {R"({"Main":{"Cell":{"y":8}}})", Rack{.Main = {"main", {1, 8}, 1, std::nullopt}}},
        {R"({"Spares":[{"Name":"b"},{"Limit":null},{}]})",
         Rack{.Spares = {{"b", fresh.Cell, fresh.Turns, fresh.Limit}, {.Limit = std::nullopt}, fresh}}},
        // members the record does not declare, whatever they hold
        {R"({"Count":1,"Extra":{"Count":"x"},"Main":{"Old":true,"Turns":0}})",
         Rack{.Main = {"main", {1, 1}, 0, std::nullopt}, .Count = 1}},
        // present members of the wrong type, at every depth
        {R"({"Count":"9"})", std::nullopt, "Count: expected an integer"},
        {R"({"Count":null})", std::nullopt, "Count: expected an integer, got null"},
        {R"({"Main":{"Cell":{"x":1.5}}})", std::nullopt, "Main.Cell.x: expected an integer"},
        {R"({"Spares":[{},{"Turns":true}]})", std::nullopt, "Spares[1].Turns: expected an integer"},
        {R"({"Main":[]})", std::nullopt, "Main: expected an object"},
        {R"({"Spares":{}})", std::nullopt, "Spares: expected an array"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Count starts at -1, not at Rack's default of 5. Reading {} must therefore give 5, which
        // shows that absent members come from a fresh record and not from what the target held.
        Rack out{.Count = -1};
        std::string error;
        EXPECT_EQ(Json::Read(c.text, out, &error), c.expected.has_value()) << error;
        if (c.expected) {
            EXPECT_EQ(out, *c.expected);
        } else {
            // For nested members the reason carries a path, with vector elements counted from
            // zero: Spares[1].Turns is in the second element.
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
            EXPECT_EQ(out, Rack{.Count = -1}) << "a refused record leaves the target as it was";
        }
    }
}

TEST(JsonTest, BrokenUtf8IsWrittenWithReplacementCharacters)
{
    // The byte 0xff can never occur in valid UTF-8. It is replaced on writing by U+FFFD, the bytes
    // EF BF BD, so the text stays readable but the original byte does not come back.
    const std::string text = Json::Write(Upgrade("bad \xff byte", 1));
    Upgrade back;
    ASSERT_TRUE(Json::Read(text, back));
    EXPECT_EQ(back, Upgrade("bad \xEF\xBF\xBD byte", 1));
}

TEST(JsonTest, ListsAreRecordsJoinedBySemicolons)
{
    // Empty text has no pieces at all, while a lone semicolon has two empty ones; this is what
    // lets an empty list read back as empty.
    const struct {
        const char* text;
        std::vector<std::string_view> pieces;
    } splits[] = {
        {"", {}},
        {"a", {"a"}},
        {"a;b;c", {"a", "b", "c"}},
        {"a;;b", {"a", "", "b"}},
        {";", {"", ""}},
    };
    for (const auto& s : splits) EXPECT_EQ(Json::Split(s.text), s.pieces) << s.text;

    const std::vector<Upgrade> upgrades = {{"a", 1}, {"b", 2}, {"c", 0}};
    const std::string text = Json::WriteList(upgrades);
    // Separators stand only between records, with none after the last.
    EXPECT_EQ(text, R"({"_partId":"a","_upgradeLevel":1};{"_partId":"b","_upgradeLevel":2};)"
                    R"({"_partId":"c","_upgradeLevel":0})");
    EXPECT_EQ(Json::ReadList<Upgrade>(text), upgrades);
    EXPECT_TRUE(Json::ReadList<Upgrade>("").empty());

    // A record that does not fit is skipped; the others keep their order, and one that lacks a
    // member is read with its default.
    std::vector<std::string> errors;
    // Record b has its level as a string and is dropped. Record c has no level and is kept with 0.
    EXPECT_EQ(Json::ReadList<Upgrade>(R"({"_partId":"a","_upgradeLevel":1};{"_partId":"b","_upgradeLevel":"2"};)"
                                      R"({"_partId":"c"};{"_partId":"d","_upgradeLevel":3})",
                                      &errors),
              (std::vector<Upgrade>{{"a", 1}, {"c", 0}, {"d", 3}}));
    ASSERT_EQ(errors.size(), 1u);
    // Records are numbered from zero, so the second one is reported as record 1, followed by the
    // same message a single read gives.
    EXPECT_NE(errors[0].find("record 1: _upgradeLevel: expected an integer"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace bc
