/*
 * Checks that ids count up from a start value, 0 by default, that plain and prefixed requests draw
 * on the same counter, and that the counter wraps after INT_MAX.
 */
#include "services/UniqueIDProvider.h"

#include <gtest/gtest.h>

#include <climits>

namespace bc {
namespace {

TEST(UniqueIDProviderTest, PlainAndPrefixedRequestsShareOneSequence)
{
    UniqueIDProvider fresh;
    IUniqueIDProvider& ids = fresh;
    EXPECT_EQ(ids.GetID(), 0);
    EXPECT_EQ(ids.GetID(), 1);
    EXPECT_EQ(ids.GetID("Wheel"), "Wheel2");
    EXPECT_EQ(ids.GetID(), 3);
    EXPECT_EQ(ids.GetID(""), "4");

    UniqueIDProvider started(41);
    EXPECT_EQ(started.GetID("Cabin_"), "Cabin_41");
    EXPECT_EQ(started.GetID(), 42);
}

TEST(UniqueIDProviderTest, WrapsAtTheTopWithoutOverflowing)
{
    UniqueIDProvider ids(INT_MAX);
    EXPECT_EQ(ids.GetID(), INT_MAX);
    // Adding 1 to INT_MAX in signed arithmetic is undefined behaviour, so the provider has to
    // reach INT_MIN without a plain signed increment.
    EXPECT_EQ(ids.GetID(), INT_MIN);
}

}  // namespace
}  // namespace bc
