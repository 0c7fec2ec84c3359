#include "engine/ui/NumberFormat.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <clocale>
#include <cmath>
#include <limits>

#include "engine/ui/TextLayout.h"

namespace bc::NumberFormat {

namespace {

// Whatever could not be written as digits; the same words the general form uses.
bool NonFinite(double value, std::string& out)
{
    if (std::isnan(value)) out = "NaN";
    else if (std::isinf(value)) out = value > 0 ? "Infinity" : "-Infinity";
    else return false;
    return true;
}

// Plain digits with `separator` before every group of three counted from the right.
std::string Grouped(std::string_view digits, const std::string& separator)
{
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 * separator.size());
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return out;
}

}  // namespace

Symbols DeviceSymbols()
{
    Symbols symbols;
    if (const std::lconv* numeric = std::localeconv()) {
        if (numeric->decimal_point && *numeric->decimal_point) symbols.decimalPoint = numeric->decimal_point;
        if (numeric->thousands_sep && *numeric->thousands_sep) symbols.groupSeparator = numeric->thousands_sep;
    }
    return symbols;
}

std::string Percent0(double fraction)
{
    if (std::isnan(fraction)) return "0%";
    const double scaled = fraction * 100.0;
    // Most fractions come from floats, which cannot hold most halves: 0.285f is 0.28499999...
    // A value within a few float steps of a half is shown as the half the player would read
    // it as, and rounds away from zero like any other half.
    double rounded = std::round(scaled);
    const double below = std::floor(scaled);
    const double toHalf = scaled - (below + 0.5);
    if (std::abs(toHalf) > 0 && std::abs(toHalf) <= 4.0 * FLT_EPSILON * std::abs(scaled))
        rounded = scaled >= 0 ? below + 1.0 : below;
    constexpr double low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
    // Clamped while still a double: converting an out-of-range double to int is undefined.
    const int whole = rounded <= low ? std::numeric_limits<int>::min()
                      : rounded >= high ? std::numeric_limits<int>::max()
                                        : static_cast<int>(rounded);
    return std::to_string(whole) + "%";
}

std::string Number0(double value) { return Number0(value, DeviceSymbols()); }

std::string Number0(double value, const Symbols& symbols)
{
    std::string out;
    if (NonFinite(value, out)) return out;
    const double rounded = std::round(value);  // halves away from zero
    // Every digit of the double, however large: no integer type is wide enough for them all.
    char digits[400];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, std::abs(rounded), std::chars_format::fixed,
                                            0);
    if (error != std::errc()) return "NaN";  // cannot happen: 400 characters hold any double
    if (rounded < 0) out.push_back('-');
    out += Grouped({digits, static_cast<std::size_t>(end - digits)}, symbols.groupSeparator);
    return out;
}

std::string General(float value) { return General(value, DeviceSymbols()); }

std::string General(float value, const Symbols& symbols)
{
    std::string out;
    if (NonFinite(value, out)) return out;
    // to_chars follows no locale: '.', and an exponent form "1e+07" like printf's %g, whose
    // rule (scientific below 1e-4 or from 1e+7 on) is the general form's for 7 digits.
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 7);
    if (error != std::errc()) return "NaN";  // cannot happen: 32 characters hold any float
    for (const char* c = text; c != end; ++c) {
        if (*c == '.') out += symbols.decimalPoint;
        else if (*c == 'e') out += 'E';
        else out += *c;
    }
    return out;
}

std::string SizeTag(float size)
{
    // The label's parser takes plain digits with one '.', no sign and no exponent; a size it
    // could not read would show the whole tag as text. Beyond its largest size it reads the
    // largest anyway.
    if (!(size > 0)) return "<size=0>";
    size = std::min(size, TextLayout::MaxSize);
    std::string number = General(size, Symbols{});
    if (number.find('E') != std::string::npos) {
        char text[64];
        const auto [end, error] = std::to_chars(text, text + sizeof text, size, std::chars_format::fixed);
        number.assign(text, error == std::errc() ? end : text);
    }
    return "<size=" + number + ">";
}

}  // namespace bc::NumberFormat
