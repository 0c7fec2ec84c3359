/*
 * Compares formatted numbers with exact expected text, table by table, covering rounding,
 * grouping, locale symbols and non-finite input. Symbols are mostly passed in explicitly, so those
 * results do not depend on the machine's locale.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/ui/NumberFormat.h"

namespace bc {
namespace {

TEST(NumberFormatTest, Percent0RoundsHalvesAwayFromZeroAndClamps)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Inputs arrive as double, so 0.285f widens to about 0.284999996 and must still give 29%,
    // while 0.28499 gives 28%. Out-of-range values stop at the 32-bit int limits, and -0.004 loses
    // its minus sign.
    const struct {
        double in;
        const char* out;
    } cases[] = {
        {0.26, "26%"},    {0.26f, "26%"},     {0.005, "1%"},    {0.004999, "0%"},   {1, "100%"},
        {0, "0%"},        {0.285, "29%"},     {0.285f, "29%"},  {0.28499, "28%"},   {0.995f, "100%"},
        {0.125, "13%"},   {-0.005, "-1%"},    {-0.004, "0%"},   {-0.285f, "-29%"},  {2.5, "250%"},
        {0.7f, "70%"},    {0.29f, "29%"},     {0.57f, "57%"},   {1e300, "2147483647%"},
        {inf, "2147483647%"}, {-inf, "-2147483648%"}, {std::numeric_limits<double>::quiet_NaN(), "0%"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberFormat::Percent0(c.in), c.out) << c.in;
}

// A decimal-comma locale with a dot between thousands, and one that groups with a narrow
// no-break space: what the player's device may use.
const NumberFormat::Symbols English{".", ","};
const NumberFormat::Symbols German{",", "."};
// This separator takes three bytes in UTF-8, so it has to be handled as a string, not a single
// char.
const NumberFormat::Symbols French{",", "\u202f"};

// 1e20 does not fit a 64-bit integer, yet all its digits must appear. Unlike Percent0, infinities
// and NaN are spelled out.
TEST(NumberFormatTest, Number0GroupsThousandsAndRoundsToWholeNumbers)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double in;
        const NumberFormat::Symbols& symbols;
        const char* out;
    } cases[] = {
        {1500, English, "1,500"},        {1500, German, "1.500"},         {1500, French, "1\u202f500"},
        {0, English, "0"},               {999, English, "999"},           {1000, English, "1,000"},
        {1234567, English, "1,234,567"}, {0.53f * 100.0f, English, "53"}, {0.5, English, "1"},
        {2.5, English, "3"},             {-0.5, English, "-1"},           {-0.4, English, "0"},
        {-1234.5, German, "-1.235"},     {1e20, English, "100,000,000,000,000,000,000"},
        {std::numeric_limits<double>::quiet_NaN(), English, "NaN"},       {inf, English, "Infinity"},
        {-inf, English, "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberFormat::Number0(c.in, c.symbols), c.out) << c.in;
}

// Seven digits turn 30.000002f into 30, with trailing zeros dropped. 12345678 has eight, so it
// switches to an exponent, as does 0.000015f; 0.0001f stays plain. Thousands are not grouped.
TEST(NumberFormatTest, GeneralKeepsSevenSignificantDigitsInTheLocalesDecimalPoint)
{
    const struct {
        float in;
        const NumberFormat::Symbols& symbols;
        const char* out;
    } cases[] = {
        {0.53f, English, "0.53"},        {0.53f, German, "0,53"},       {30.000002f, English, "30"},
        {0.3f * 100.0f, English, "30"},  {2.5f, English, "2.5"},         {-2.5f, German, "-2,5"},
        {100, English, "100"},           {1234567.8f, English, "1234568"}, {12345678, English, "1.234568E+07"},
        {0.0001f, English, "0.0001"},    {0.000015f, German, "1,5E-05"}, {0.1f, English, "0.1"},
        {std::numeric_limits<float>::quiet_NaN(), English, "NaN"},
        {std::numeric_limits<float>::infinity(), English, "Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberFormat::General(c.in, c.symbols), c.out) << c.in;
}

// The label's parser shows a tag with an exponent or a minus sign as plain text, so tiny sizes are
// written out in full and negative ones become 0. NaN also gives 0, and 10000 is the cap.
TEST(NumberFormatTest, SizeTagsAreWrittenForTheLabelsParserWhateverTheLocale)
{
    const struct {
        float in;
        const char* out;
    } cases[] = {
        {40.5f, "<size=40.5>"},       {36, "<size=36>"},       {33.333332f, "<size=33.33333>"},
        {0.00001f, "<size=0.00001>"}, {0, "<size=0>"},         {-3, "<size=0>"},
        {std::numeric_limits<float>::quiet_NaN(), "<size=0>"}, {1e9f, "<size=10000>"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberFormat::SizeTag(c.in), c.out) << c.in;
}

// Holds while the process is still in the C locale it starts with. Number0 without symbols gives
// the same separators.
TEST(NumberFormatTest, TheCLocaleHasNoThousandsSeparatorSoACommaStandsIn)
{
    const NumberFormat::Symbols device = NumberFormat::DeviceSymbols();
    EXPECT_EQ(device.decimalPoint, ".");
    EXPECT_EQ(device.groupSeparator, ",");
    EXPECT_EQ(NumberFormat::Number0(15.0f * 100.0f), "1,500");
}

}  // namespace
}  // namespace bc
