#pragma once
// Numbers as the screens show them.
//
// The device's number format is the C library's current LC_NUMERIC locale (the game never
// switches it, so a desktop build reads the "C" locale): its decimal point, and its thousands
// separator where it has one. The "C" locale has none, and a number the player reads in
// thousands needs one, so "," stands in for it then. Digits are grouped in threes.
//
// Rich-text markup is not shown to the player, so it never follows the locale: a size tag is
// always written with a '.', which is what the label's parser reads, and a decimal-comma locale
// cannot break the markup.
#include <string>

namespace bc::NumberFormat {

// The separators a number is written with.
struct Symbols {
    std::string decimalPoint = ".";
    std::string groupSeparator = ",";
};
// The device's symbols, read from the current locale at each call.
Symbols DeviceSymbols();

// A fraction as a whole percentage ("P0"): 0.26 → "26%", 1 → "100%". Halves round away from
// zero; NaN shows as "0%", infinities clamp to the int range.
std::string Percent0(double fraction);

// A whole number with thousands separators and no decimals ("N0"): 1500 → "1,500",
// 52.999996 → "53", -1234.5 → "-1,235". Halves round away from zero; NaN shows as "NaN" and
// infinities as "Infinity" / "-Infinity".
std::string Number0(double value);
std::string Number0(double value, const Symbols& symbols);

// A float in general form ("G"): at most 7 significant digits, trailing zeros dropped, fixed
// notation unless the exponent is below -5 or at least 7 (then 1.5E-06, 1E+07). 0.53 → "0.53",
// 30.000002 → "30", 1234567.8 → "1234568".
std::string General(float value);
std::string General(float value, const Symbols& symbols);

// `<size=N>` for a rich-text label: N in general form with a '.' whatever the locale, in
// plain digits (never an exponent) so the label reads it; a size that is not positive (or NaN)
// is written as 0, one beyond the label's largest as that largest.
std::string SizeTag(float size);

}  // namespace bc::NumberFormat
