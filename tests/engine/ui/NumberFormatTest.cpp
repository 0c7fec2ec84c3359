#include <gtest/gtest.h>

#include <limits>

#include "engine/ui/NumberFormat.h"

namespace bc {
namespace {

TEST(NumberFormatTest, Percent0RoundsHalvesAwayFromZeroAndClamps)
{
    const double inf = std::numeric_limits<double>::infinity();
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

}  // namespace
}  // namespace bc
