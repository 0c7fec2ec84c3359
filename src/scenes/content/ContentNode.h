#pragma once
// What the content loaders share: a JSON value together with its path in the file, with typed
// reads that fail with one line saying what is wrong, and the strict file reader (comments
// allowed, repeated members refused). Thrown problems are caught by LoadContent, which puts
// the file's name in front.
#include <fmt/core.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Math.h"

namespace bc::content {

using Json = nlohmann::json;

// Bounds on what a hand-edited file may hold. The shipped files stay far inside them; past them
// a file is damaged or machine-made, and reading it on would cost the scene its time or memory
// (every list element becomes a node, a grid cell an object) or the parser its stack.
inline constexpr std::size_t MaxListLength = 1000;  // elements of any one array
inline constexpr int MaxDepth = 32;                   // arrays and objects inside each other
inline constexpr int MaxGridSide = 32;                // columns or rows of the garage grid, and of a part

// Thrown inside the loader only; LoadContent turns it into the one line.
struct Problem {
    std::string path;  // JSON path of the member at fault; empty for the file as a whole
    std::string message;
};

inline std::string Excerpt(const Json& value)
{
    constexpr std::size_t Longest = 40;
    std::string text = value.dump();
    if (text.size() > Longest) text = text.substr(0, Longest - 3) + "...";
    return text;
}

inline std::string CellText(Vector2Int cell) { return fmt::format("[{}, {}]", cell.x, cell.y); }

inline std::string JoinPath(const std::string& path, std::string_view key)
{
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

// ---------------------------------------------------------------------------------------------
// Problem, Node

class Node {
public:
    Node(const Json& value, std::string path) : _value(&value), _path(std::move(path)) {}

    const std::string& Path() const { return _path; }
    [[noreturn]] void Fail(std::string message) const { throw Problem{_path, std::move(message)}; }
    [[noreturn]] void Expected(const char* what) const
    {
        Fail(std::string("expected ") + what + ", got " + Excerpt(*_value));
    }

    // An object whose members are all among `known`: an unknown one is most likely a typo of
    // an optional member, which would otherwise be ignored without a word.
    void ExpectObject(std::initializer_list<std::string_view> known) const
    {
        if (!_value->is_object()) Expected("an object");
        for (auto it = _value->begin(); it != _value->end(); ++it) {
            bool isKnown = false;
            for (std::string_view name : known) isKnown = isKnown || name == it.key();
            if (!isKnown) throw Problem{JoinPath(_path, it.key()), "unknown member"};
        }
    }
    bool Has(const char* key) const { return _value->is_object() && _value->contains(key); }
    bool IsNull() const { return _value->is_null(); }
    Node Member(const char* key) const
    {
        if (!_value->is_object()) Expected("an object");
        const auto it = _value->find(key);
        if (it == _value->end()) throw Problem{JoinPath(_path, key), "missing"};
        return Node(*it, JoinPath(_path, key));
    }
    std::optional<Node> Optional(const char* key) const
    {
        if (!Has(key)) return std::nullopt;
        return Member(key);
    }

    std::vector<Node> Elements() const
    {
        if (!_value->is_array()) Expected("an array");
        if (_value->size() > MaxListLength)
            Fail(fmt::format("has {} entries; a content list holds at most {}", _value->size(), MaxListLength));
        std::vector<Node> elements;
        elements.reserve(_value->size());
        for (std::size_t i = 0; i < _value->size(); ++i)
            elements.emplace_back((*_value)[i], _path + "[" + std::to_string(i) + "]");
        return elements;
    }
    std::vector<Node> NonEmptyElements(const char* what) const
    {
        std::vector<Node> elements = Elements();
        if (elements.empty()) Fail(std::string("needs at least one ") + what);
        return elements;
    }

    float Number() const
    {
        if (!_value->is_number()) Expected("a number");
        const double v = _value->get<double>();
        if (!(std::fabs(v) <= static_cast<double>(FLT_MAX))) Fail("number " + Excerpt(*_value) + " is out of range");
        return static_cast<float>(v);
    }
    float NumberAtLeast(float lowest) const
    {
        const float v = Number();
        if (v < lowest) Fail(fmt::format("must be at least {}, got {}", lowest, Excerpt(*_value)));
        return v;
    }
    float Positive() const
    {
        const float v = Number();
        if (!(v > 0)) Fail("must be greater than 0, got " + Excerpt(*_value));
        return v;
    }
    std::int32_t Integer() const
    {
        if (!_value->is_number_integer()) Expected("a whole number");
        const bool inRange = _value->is_number_unsigned() ? _value->get<std::uint64_t>() <= INT32_MAX
                                                          : (_value->get<std::int64_t>() <= INT32_MAX &&
                                                             _value->get<std::int64_t>() >= INT32_MIN);
        if (!inRange) Fail("number " + Excerpt(*_value) + " is out of range");
        return static_cast<std::int32_t>(_value->get<std::int64_t>());
    }
    bool Boolean() const
    {
        if (!_value->is_boolean()) Expected("true or false");
        return _value->get<bool>();
    }
    std::string String() const
    {
        if (!_value->is_string()) Expected("a string");
        return _value->get<std::string>();
    }
    std::string NonEmptyString() const
    {
        std::string text = String();
        if (text.empty()) Fail("must not be empty");
        return text;
    }

    Vector2Int Cell() const
    {
        const std::vector<Node> xy = Components(2, "[x, y] of whole numbers");
        return {xy[0].Integer(), xy[1].Integer()};
    }
    Vector2Int CellAtLeastOne(const char* what) const
    {
        const Vector2Int cell = Cell();
        if (cell.x < 1 || cell.y < 1) Fail(std::string("needs at least one ") + what + ", got " + CellText(cell));
        return cell;
    }
    // A size in grid cells: at least one and at most MaxGridSide in each direction.
    Vector2Int GridSize(const char* what) const
    {
        const Vector2Int cell = CellAtLeastOne(what);
        if (cell.x > MaxGridSide || cell.y > MaxGridSide)
            Fail(fmt::format("{} is too large; at most [{}, {}]", CellText(cell), MaxGridSide, MaxGridSide));
        return cell;
    }
    Vector2 Vec2() const
    {
        const std::vector<Node> xy = Components(2, "[x, y]");
        return {xy[0].Number(), xy[1].Number()};
    }
    Vector3 Vec3() const
    {
        const std::vector<Node> xyz = Components(3, "[x, y, z]");
        return {xyz[0].Number(), xyz[1].Number(), xyz[2].Number()};
    }
    Vector2 PositiveVec2() const
    {
        const std::vector<Node> xy = Components(2, "[x, y]");
        return {xy[0].Positive(), xy[1].Positive()};
    }
    Vector3 PositiveVec3() const
    {
        const std::vector<Node> xyz = Components(3, "[x, y, z]");
        return {xyz[0].Positive(), xyz[1].Positive(), xyz[2].Positive()};
    }

    // "#rrggbb" or "#rrggbbaa".
    Color ColorValue() const
    {
        if (!_value->is_string()) Expected("a colour \"#rrggbb\"");
        const std::string& text = _value->get_ref<const std::string&>();
        const bool shapeOk = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                             text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!shapeOk) Expected("a colour \"#rrggbb\" or \"#rrggbbaa\"");
        const auto byte = [&text](std::size_t at) { return std::stoi(text.substr(at, 2), nullptr, 16); };
        const float alpha = text.size() == 9 ? static_cast<float>(byte(7)) / 255.0f : 1.0f;
        return Color::Rgb(byte(1), byte(3), byte(5), alpha);
    }

private:
    std::vector<Node> Components(std::size_t count, const char* form) const
    {
        if (!_value->is_array() || _value->size() != count) Expected(form);
        return Elements();
    }

    const Json* _value;
    std::string _path;
};


// The file at `path` as JSON. Throws Problem (with an empty path) when it is missing, not a
// file, too large, unreadable or not JSON, or when an object repeats a member.
Json ReadJsonFile(const std::string& path);

}  // namespace bc::content
