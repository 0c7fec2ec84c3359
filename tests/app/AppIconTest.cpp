// The desktop icon is the game's own cabin on a rounded tile: drawn from the content, so a
// change of the cabin's look shows in the icon, and a content without a cabin says so.
#include "app/AppIcon.h"

#include <gtest/gtest.h>

#include "scenes/GameContent.h"
#include "scenes/content/ContentLoader.h"
#include "scenes/ui/UiKit.h"

namespace bc {
namespace {

std::uint8_t Channel(float c) { return static_cast<std::uint8_t>(c * 255 + 0.5f); }

TEST(AppIconTest, TheShippedCabinOnARoundedTile)
{
    GameContent content;
    std::string error;
    ASSERT_TRUE(LoadContent(BOLTCART_SOURCE_CONTENT_DIR, content, error)) << error;
    constexpr int size = 64;
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(AppIcon::Render(content, size, rgba, error)) << error;
    ASSERT_EQ(rgba.size(), std::size_t{size * size * 4});
    auto at = [&](int x, int y) { return &rgba[(static_cast<std::size_t>(y) * size + static_cast<std::size_t>(x)) * 4]; };

    EXPECT_EQ(at(0, 0)[3], 0) << "the corners are cut round, so transparent";
    EXPECT_EQ(at(size - 1, size - 1)[3], 0);
    // Just inside the edge, beside the cabin: the tile's colour.
    const std::uint8_t* tile = at(size / 2, 2);
    EXPECT_EQ(tile[3], 255);
    EXPECT_EQ(tile[0], Channel(Palette::Primary.r));
    EXPECT_EQ(tile[1], Channel(Palette::Primary.g));
    // The middle is the cabin, not the tile.
    const std::uint8_t* middle = at(size / 2, size / 2);
    EXPECT_EQ(middle[3], 255);
    EXPECT_GT(std::abs(middle[0] - tile[0]) + std::abs(middle[1] - tile[1]) + std::abs(middle[2] - tile[2]), 60);
}

TEST(AppIconTest, ContentWithoutACabinHasNoIcon)
{
    GameContent content;
    std::vector<std::uint8_t> rgba;
    std::string error;
    EXPECT_FALSE(AppIcon::Render(content, 32, rgba, error));
    EXPECT_NE(error.find("no cabin"), std::string::npos) << error;
}

}  // namespace
}  // namespace bc
