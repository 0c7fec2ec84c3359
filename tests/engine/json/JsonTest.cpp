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
    BC_JSON_RECORD_FRIEND(Upgrade, _partId, _upgradeLevel)
};

struct Shelf {
    std::vector<PlacedPart> Parts;
    std::optional<int> Limit;
    bool operator==(const Shelf&) const = default;
};
BC_JSON_RECORD(Shelf, Parts, Limit)

TEST(JsonTest, WritesCompactMembersInDeclarationOrder)
{
    EXPECT_EQ(Json::Write(PlacedPart{"Wheel", {2, 3}, 1, 0.1f}),
              R"({"ID":"Wheel","GridPosition":{"x":2,"y":3},"Rotation":1,"Scale":0.1})");
    EXPECT_EQ(Json::Write(Upgrade("Cabin", 4)), R"({"_partId":"Cabin","_upgradeLevel":4})");
    EXPECT_EQ(Json::Write(Shelf{{{"a", {0, -1}, 3, 2.5f}}, std::nullopt}),
              R"({"Parts":[{"ID":"a","GridPosition":{"x":0,"y":-1},"Rotation":3,"Scale":2.5}],"Limit":null})");
}

TEST(JsonTest, RecordsReadBackAsWritten)
{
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
    std::vector<float> values = {0.0f, -0.0f, 0.01f, 0.1f, 1.0f / 3.0f, FLT_MAX, -FLT_MAX, FLT_MIN, FLT_TRUE_MIN,
                                 16777217.0f, 1e-30f};
    std::mt19937 random(1234);
    while (values.size() < 20000) {
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (std::isfinite(f)) values.push_back(f);
    }
    for (float f : values) {
        PlacedPart part;
        part.Scale = f;
        PlacedPart back;
        ASSERT_TRUE(Json::Read(Json::Write(part), back));
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back.Scale), std::bit_cast<std::uint32_t>(f)) << f;
    }
}

TEST(JsonTest, TextThatDoesNotFitTheRecordIsRefusedWithAReason)
{
    const struct {
        const char* text;
        const char* reason;  // part of the message
    } cases[] = {
        {"", "parse"},
        {"not json", "parse"},
        {R"([1,2])", "expected an object, got array"},
        {R"({"ID":"a","GridPosition":{"x":1,"y":2},"Rotation":1})", "Scale: missing"},
        {R"({"ID":"a","GridPosition":{"x":1},"Rotation":1,"Scale":1})", "GridPosition.y: missing"},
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
        PlacedPart out{"untouched", {9, 9}, 9, 9};
        std::string error;
        EXPECT_FALSE(Json::Read(c.text, out, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(out, (PlacedPart{"untouched", {9, 9}, 9, 9}));
        EXPECT_FALSE(Json::Read(c.text, out)) << "no error string needed";
    }
    Shelf shelf;
    std::string error;
    EXPECT_FALSE(Json::Read(
        R"({"Parts":[{"ID":"a","GridPosition":{"x":1,"y":2},"Rotation":1,"Scale":1},{"ID":"b"}],"Limit":1})", shelf,
        &error));
    EXPECT_NE(error.find("Parts[1].GridPosition: missing"), std::string::npos) << error;
}

TEST(JsonTest, BrokenUtf8IsWrittenWithReplacementCharacters)
{
    const std::string text = Json::Write(Upgrade("bad \xff byte", 1));
    Upgrade back;
    ASSERT_TRUE(Json::Read(text, back));
    EXPECT_EQ(back, Upgrade("bad \xEF\xBF\xBD byte", 1));
}

TEST(JsonTest, ListsAreRecordsJoinedBySemicolons)
{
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
    EXPECT_EQ(text, R"({"_partId":"a","_upgradeLevel":1};{"_partId":"b","_upgradeLevel":2};)"
                    R"({"_partId":"c","_upgradeLevel":0})");
    EXPECT_EQ(Json::ReadList<Upgrade>(text), upgrades);
    EXPECT_TRUE(Json::ReadList<Upgrade>("").empty());

    // A record that does not parse is skipped; the others keep their order.
    std::vector<std::string> errors;
    EXPECT_EQ(Json::ReadList<Upgrade>(R"({"_partId":"a","_upgradeLevel":1};{"_partId":"b"};)"
                                      R"({"_partId":"c","_upgradeLevel":3})",
                                      &errors),
              (std::vector<Upgrade>{{"a", 1}, {"c", 3}}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("record 1: _upgradeLevel: missing"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace bc
