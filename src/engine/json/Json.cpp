/*
 * The untemplated half of the record code: error paths, float shortening, the calls into nlohmann,
 * and list splitting and joining. A ReadError starts as a bare message where the mismatch is
 * found, and the readers it passes on its way out add their member names or indexes in front.
 */
#include "engine/json/Json.h"

#include <charconv>
#include <cmath>

namespace bc {

namespace JsonDetail {

// Called from the innermost member outwards: "x", then "Cell.x", then "[2].Cell.x". A path
// starting with an index takes no dot, so "Items" before "[2]" gives "Items[2]".
void ReadError::Prefix(std::string_view member)
{
    if (_path.empty()) _path = member;
    else if (_path.front() == '[') _path = std::string(member) + _path;
    else _path = std::string(member) + "." + _path;
}

const char* ReadError::what() const noexcept
{
    // Building the text may run out of memory, and an exception leaving a noexcept function would
    // end the program.
    try {
        _what = _path.empty() ? _message : _path + ": " + _message;
        return _what.c_str();
    } catch (...) {
        return "JSON record does not fit";
    }
}

void ThrowMismatch(const char* expected, const Value& got)
{
    throw ReadError(std::string("expected ") + expected + ", got " + got.type_name());
}

void ExpectObject(const Value& j)
{
    if (!j.is_object()) ThrowMismatch("an object", j);
}

double FloatForJson(float value)
{
    if (!std::isfinite(value)) return static_cast<double>(value);
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double shortest = static_cast<double>(value);
    std::from_chars(text, written.ptr, shortest);
    return shortest;
}

std::string Dump(const Value& j)
{
    // replace: a player-made string with broken UTF-8 must not make the whole save throw.
    return j.dump(-1, ' ', false, Value::error_handler_t::replace);
}

bool Parse(std::string_view text, Value& out, std::string* error)
{
    try {
        out = Value::parse(text);
        return true;
    } catch (const Value::exception& e) {
        SetError(error, e.what());
        return false;
    }
}

void SetError(std::string* error, std::string_view message)
{
    if (error) *error = message;
}

}  // namespace JsonDetail

namespace Json {

// The pieces are views into text. A trailing separator adds an empty piece: "a;" gives "a" and "".
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    if (text.empty()) return pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::string Join(const std::vector<std::string>& pieces, char separator)
{
    std::string text;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) text += separator;
        text += pieces[i];
    }
    return text;
}

}  // namespace Json

}  // namespace bc
