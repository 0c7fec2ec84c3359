#pragma once
// Plain records as compact JSON, the form every structured preference value and SDK record is
// stored in: members in declaration order, no spaces or line breaks.
//
//   struct SavedThing { std::string ID; Vector2Int Cell; int Turns = 0; };
//   BC_JSON_RECORD(SavedThing, ID, Cell, Turns)      // at namespace scope, beside the type
//   Json::Write(thing)                               // {"ID":"a","Cell":{"x":1,"y":2},"Turns":3}
//   Json::Read(text, thing, &error)                  // false and a message, never a throw
//
// For private members, put BC_JSON_RECORD_FRIEND(Type, members...) inside the class.
// The JSON key of a member is its name. Supported member types: bool, integers, enums (as their
// number), float/double, std::string, glm vectors (objects with "x", "y", "z", "w"),
// std::optional (null when empty), std::vector, and other records.
//
// Reading forgives a member that is absent and refuses one that is wrong, because a stored
// record outlives the build that wrote it. A declared member the text lacks keeps the value it
// has in a default-constructed record (also inside nested records and vectors), so a record
// saved before the member existed still loads and the next save writes it complete; members
// the record does not declare are ignored, so an older build still reads a newer record. What
// is there must fit: the text must be one JSON value with nothing after it, and a present
// member must have the declared type. An integer member takes only a whole JSON number within
// its range (not 1.5, not "1", not true, not null); a bool only true/false; a float any number
// within range; a string only a string. A record that does not fit is refused as a whole, and a
// stored list drops it rather than guess at it. Read needs a default-constructible record; on
// failure `out` is left as it was. Shipped content is not read here: its loader has its own
// strict reader, which refuses a missing member, since a gap there is a mistake in the file.
//
// Floats are written with the fewest digits that read back to the same float (0.1f as 0.1), and
// read back exactly. NaN and infinities have no JSON form: they are written as null and reading
// that null fails. Text that is not valid UTF-8 is written with U+FFFD in place of the bad bytes.
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/fwd.hpp>
#include <nlohmann/json.hpp>

namespace bc {

namespace JsonDetail {

using Value = nlohmann::ordered_json;

// Thrown while reading, caught by Json::Read; carries the member path ("Cell.x", "[2].ID").
class ReadError : public std::exception {
public:
    explicit ReadError(std::string message) : _message(std::move(message)) {}
    void Prefix(std::string_view member);
    const char* what() const noexcept override;

private:
    std::string _path;
    std::string _message;
    mutable std::string _what;
};

[[noreturn]] void ThrowMismatch(const char* expected, const Value& got);
void ExpectObject(const Value& j);
// The double whose shortest decimal form is the float's shortest form, so dump() prints 0.1
// for 0.1f instead of 0.10000000149011612.
double FloatForJson(float value);
std::string Dump(const Value& j);
bool Parse(std::string_view text, Value& out, std::string* error);
void SetError(std::string* error, std::string_view message);

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsGlmVec : std::false_type {};
template <glm::length_t L, class V, glm::qualifier Q>
struct IsGlmVec<glm::vec<L, V, Q>> : std::true_type {};

inline constexpr const char* ComponentNames[] = {"x", "y", "z", "w"};

template <class T>
void ReadValue(const Value& j, T& out);

template <class T>
void WriteValue(Value& j, const T& value)
{
    if constexpr (std::is_same_v<T, bool>) {
        j = value;
    } else if constexpr (std::is_enum_v<T>) {
        j = static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_integral_v<T>) {
        j = value;
    } else if constexpr (std::is_same_v<T, float>) {
        j = FloatForJson(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        j = static_cast<double>(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        j = value;
    } else if constexpr (IsOptional<T>::value) {
        if (value) WriteValue(j, *value);
        else j = nullptr;
    } else if constexpr (IsVector<T>::value) {
        j = Value::array();
        for (const auto& element : value) {
            Value item;
            WriteValue(item, static_cast<const typename T::value_type&>(element));
            j.push_back(std::move(item));
        }
    } else if constexpr (IsGlmVec<T>::value) {
        j = Value::object();
        for (glm::length_t i = 0; i < value.length(); ++i) WriteValue(j[ComponentNames[i]], value[i]);
    } else {
        j = value;  // a record (its to_json), or a type nlohmann knows
    }
}

// An absent member leaves `field` as it is: the caller reads into a default-constructed record.
template <class T>
void ReadMember(const Value& j, const char* name, T& field)
{
    auto it = j.find(name);
    if (it == j.end()) return;
    try {
        ReadValue(*it, field);
    } catch (ReadError& e) {
        e.Prefix(name);
        throw;
    }
}

template <class T>
void WriteMember(Value& j, const char* name, const T& field)
{
    WriteValue(j[name], field);
}

template <class T>
void ReadInteger(const Value& j, T& out)
{
    if (!j.is_number_integer()) ThrowMismatch("an integer", j);
    bool inRange;
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        inRange = v <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
        if (inRange) out = static_cast<T>(v);
    } else {
        const auto v = j.get<std::int64_t>();
        if constexpr (std::is_signed_v<T>)
            inRange = v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max();
        else
            inRange = v >= 0 && static_cast<std::uint64_t>(v) <= std::numeric_limits<T>::max();
        if (inRange) out = static_cast<T>(v);
    }
    if (!inRange) throw ReadError("integer " + j.dump() + " is out of range");
}

template <class T>
void ReadValue(const Value& j, T& out)
{
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) ThrowMismatch("a boolean", j);
        out = j.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        ReadInteger(j, raw);
        out = static_cast<T>(raw);
    } else if constexpr (std::is_integral_v<T>) {
        ReadInteger(j, out);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) ThrowMismatch("a number", j);
        const double v = j.get<double>();
        // For a float: anything that rounds to at most FLT_MAX (the shortest text of FLT_MAX
        // reads as a double a little above it); beyond is infinity, or undefined to convert.
        const double limit = std::is_same_v<T, float> ? 0x1.ffffffp+127 : std::numeric_limits<double>::infinity();
        if (!(v < limit && v > -limit)) throw ReadError("number " + j.dump() + " is out of range");
        out = static_cast<T>(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) ThrowMismatch("a string", j);
        out = j.get_ref<const std::string&>();
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            out.reset();
        } else {
            typename T::value_type inner{};
            ReadValue(j, inner);
            out = std::move(inner);
        }
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) ThrowMismatch("an array", j);
        T items;
        items.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            typename T::value_type item{};
            try {
                ReadValue(j[i], item);
            } catch (ReadError& e) {
                e.Prefix("[" + std::to_string(i) + "]");
                throw;
            }
            items.push_back(std::move(item));
        }
        out = std::move(items);
    } else if constexpr (IsGlmVec<T>::value) {
        ExpectObject(j);
        for (glm::length_t i = 0; i < out.length(); ++i) ReadMember(j, ComponentNames[i], out[i]);
    } else {
        j.get_to(out);  // a record (its from_json), or a type nlohmann knows
    }
}

}  // namespace JsonDetail

namespace Json {

inline constexpr char RecordSeparator = ';';

template <class T>
std::string Write(const T& record)
{
    JsonDetail::Value j;
    JsonDetail::WriteValue(j, record);
    return JsonDetail::Dump(j);
}

// False, with a message in `error` when given, for text that is not JSON or does not fit T.
// Members the text lacks keep their default (see the top of this file).
template <class T>
bool Read(std::string_view text, T& out, std::string* error = nullptr)
{
    try {
        JsonDetail::Value j;
        if (!JsonDetail::Parse(text, j, error)) return false;
        T value{};
        JsonDetail::ReadValue(j, value);
        out = std::move(value);
        return true;
    } catch (const std::exception& e) {
        JsonDetail::SetError(error, e.what());
    }
    return false;
}

// The pieces between separators. The empty text is the empty list; "a;;b" has an empty piece.
std::vector<std::string_view> Split(std::string_view text, char separator = RecordSeparator);
std::string Join(const std::vector<std::string>& pieces, char separator = RecordSeparator);

// Records written one by one and joined with ';'. Nothing escapes a ';' inside a record, so
// string members of listed records must not contain one.
template <class T>
std::string WriteList(const std::vector<T>& records)
{
    std::vector<std::string> pieces;
    pieces.reserve(records.size());
    for (const T& r : records) pieces.push_back(Write(r));
    return Join(pieces);
}

// The records of a ';'-joined list, in order. A piece that does not parse is skipped; its
// position and the reason are appended to `errors` when given.
template <class T>
std::vector<T> ReadList(std::string_view text, std::vector<std::string>* errors = nullptr)
{
    std::vector<T> records;
    const std::vector<std::string_view> pieces = Split(text);
    records.reserve(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        T record{};
        std::string error;
        if (Read(pieces[i], record, &error)) records.push_back(std::move(record));
        else if (errors) errors->push_back("record " + std::to_string(i) + ": " + error);
    }
    return records;
}

}  // namespace Json

}  // namespace bc

// One macro per member, up to 16 members.
#define BC_JSON_DETAIL_EXPAND(x) x
#define BC_JSON_DETAIL_PICK(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, NAME, ...) NAME
#define BC_JSON_DETAIL_FOR_EACH(f, ...)                                                                         \
    BC_JSON_DETAIL_EXPAND(BC_JSON_DETAIL_PICK(__VA_ARGS__, BC_JSON_DETAIL_FE16, BC_JSON_DETAIL_FE15,             \
                                              BC_JSON_DETAIL_FE14, BC_JSON_DETAIL_FE13, BC_JSON_DETAIL_FE12,     \
                                              BC_JSON_DETAIL_FE11, BC_JSON_DETAIL_FE10, BC_JSON_DETAIL_FE9,      \
                                              BC_JSON_DETAIL_FE8, BC_JSON_DETAIL_FE7, BC_JSON_DETAIL_FE6,        \
                                              BC_JSON_DETAIL_FE5, BC_JSON_DETAIL_FE4, BC_JSON_DETAIL_FE3,        \
                                              BC_JSON_DETAIL_FE2, BC_JSON_DETAIL_FE1)(f, __VA_ARGS__))
#define BC_JSON_DETAIL_FE1(f, x) f(x)
#define BC_JSON_DETAIL_FE2(f, x, ...) f(x) BC_JSON_DETAIL_EXPAND(BC_JSON_DETAIL_FE1(f, __VA_ARGS__))
#define BC_JSON_DETAIL_FE3(f, x, ...) f(x) BC_JSON_DETAIL_EXPAND(BC_JSON_DETAIL_FE2(f, __VA_ARGS__))
#define BC_JSON_DETAIL_FE4(f, x, ...) f(x) BC_JSON_DETAIL_EXPAND(BC_JSON_DETAIL_FE3(f, __VA_ARGS__))
#define BC_JSON_DETAIL_FE5(f, x, ...) f(x) BC_JSON_DETAIL_EXPAND(BC_JSON_DETAIL_FE4(f, __VA_ARGS__))
#define BC_JSON_DETAIL_FE6(f, x, ...) f(x) BC_JSON_DETAIL_EXPAND(BC_JSON_DETAIL_FE5(f, __VA_ARGS__))
#define BC_JSON_DETAIL_FE7(f, x, ...) f(x) BC_JSON_DETAIL_EXPAND(BC_JSON_DETAIL_FE6(f, __VA_ARGS__))
#define BC_JSON_DETAIL_FE8(f, x, ...) f(x) BC_JSON_DETAIL_EXPAND(BC_JSON_DETAIL_FE7(f, __VA_ARGS__))
#define BC_JSON_DETAIL_FE9(f, x, ...) f(x) BC_JSON_DETAIL_EXPAND(BC_JSON_DETAIL_FE8(f, __VA_ARGS__))
#define BC_JSON_DETAIL_FE10(f, x, ...) f(x) BC_JSON_DETAIL_EXPAND(BC_JSON_DETAIL_FE9(f, __VA_ARGS__))
#define BC_JSON_DETAIL_FE11(f, x, ...) f(x) BC_JSON_DETAIL_EXPAND(BC_JSON_DETAIL_FE10(f, __VA_ARGS__))
#define BC_JSON_DETAIL_FE12(f, x, ...) f(x) BC_JSON_DETAIL_EXPAND(BC_JSON_DETAIL_FE11(f, __VA_ARGS__))
#define BC_JSON_DETAIL_FE13(f, x, ...) f(x) BC_JSON_DETAIL_EXPAND(BC_JSON_DETAIL_FE12(f, __VA_ARGS__))
#define BC_JSON_DETAIL_FE14(f, x, ...) f(x) BC_JSON_DETAIL_EXPAND(BC_JSON_DETAIL_FE13(f, __VA_ARGS__))
#define BC_JSON_DETAIL_FE15(f, x, ...) f(x) BC_JSON_DETAIL_EXPAND(BC_JSON_DETAIL_FE14(f, __VA_ARGS__))
#define BC_JSON_DETAIL_FE16(f, x, ...) f(x) BC_JSON_DETAIL_EXPAND(BC_JSON_DETAIL_FE15(f, __VA_ARGS__))

#define BC_JSON_DETAIL_WRITE(member) ::bc::JsonDetail::WriteMember(bc_json_j, #member, bc_json_t.member);
#define BC_JSON_DETAIL_READ(member) ::bc::JsonDetail::ReadMember(bc_json_j, #member, bc_json_t.member);

#define BC_JSON_DETAIL_FUNCTIONS(prefix, Type, ...)                                      \
    prefix void to_json(::nlohmann::ordered_json& bc_json_j, const Type& bc_json_t)      \
    {                                                                                    \
        bc_json_j = ::nlohmann::ordered_json::object();                                  \
        BC_JSON_DETAIL_FOR_EACH(BC_JSON_DETAIL_WRITE, __VA_ARGS__)                       \
    }                                                                                    \
    prefix void from_json(const ::nlohmann::ordered_json& bc_json_j, Type& bc_json_t)    \
    {                                                                                    \
        ::bc::JsonDetail::ExpectObject(bc_json_j);                                       \
        BC_JSON_DETAIL_FOR_EACH(BC_JSON_DETAIL_READ, __VA_ARGS__)                        \
    }

// At namespace scope, in the record's namespace (found by argument-dependent lookup). A record
// in an unnamed namespace may be only read or only written: clang would warn about the other.
#define BC_JSON_RECORD(Type, ...) BC_JSON_DETAIL_FUNCTIONS([[maybe_unused]] inline, Type, __VA_ARGS__)
// Inside the record's class, for private members.
#define BC_JSON_RECORD_FRIEND(Type, ...) BC_JSON_DETAIL_FUNCTIONS(friend, Type, __VA_ARGS__)
