/*
 * Checks saving an RGBA image to disk, by writing small images into a scratch folder and reading
 * them back with stb_image or looking at their first bytes. PNG must return every byte, JPEG only
 * nearby colours. The extension picks the format in Write, while WritePng is called directly for
 * the PNG checks. Refused input must give a message and leave no new file behind, which the tests
 * confirm by looking at the folder itself.
 */
#include "engine/render/Screenshot.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace bc {
namespace {

namespace fs = std::filesystem;

class ScreenshotTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running at the same time out of each other's folder.
        _dir = fs::path(testing::TempDir()) / ("screenshot-" + std::to_string(::getpid()));
        // Clears what an earlier run with the same id may have left, since some tests count the
        // folder's entries.
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }
    fs::path _dir;
};

TEST_F(ScreenshotTest, WritesPngThatReadsBackExactly)
{
    // 3×2 with every pixel different, so a flipped or shifted row shows.
    const std::vector<std::uint8_t> rgba = {
        255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,  //
        10, 20, 30, 255, 40, 50, 60, 128, 70, 80, 90, 0,
    };
    const std::string path = (_dir / "shot.png").string();
    std::string error;
    ASSERT_TRUE(Screenshot::WritePng(path, rgba, 3, 2, error)) << error;

    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes the result RGBA whatever the file holds, so its size matches the
    // 24 bytes written.
    stbi_uc* read = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(read, nullptr) << stbi_failure_reason();
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    // Alpha is compared too: the pixels with alpha 128 and 0 must keep their colours, so nothing
    // may be premultiplied or dropped.
    EXPECT_EQ(std::vector<std::uint8_t>(read, read + rgba.size()), rgba);
    stbi_image_free(read);
    // No file under the temporary name may remain beside the finished one.
    EXPECT_FALSE(fs::exists(path + ".part"));
}

TEST_F(ScreenshotTest, RefusesBadInputWithAMessageAndWritesNothing)
{
    const std::vector<std::uint8_t> pixel = {1, 2, 3, 255};
    // A folder already holds this name, so the image cannot be put there.
    fs::create_directory(_dir / "taken.png");
    // The buffer must hold exactly width × height × 4 bytes: 2 × 1 needs 8 and gets 4, 1 × 1 needs
    // 4 and gets 8. For zero width the empty buffer does match the product, so only a check of the
    // size itself can refuse it.
    struct Case {
        const char* name;
        std::string path;
        std::vector<std::uint8_t> rgba;
        int width, height;
    } cases[] = {
        {"missing folder", (_dir / "nope" / "a.png").string(), pixel, 1, 1},
        {"too few bytes", (_dir / "a.png").string(), pixel, 2, 1},
        {"too many bytes", (_dir / "a.png").string(), {1, 2, 3, 4, 5, 6, 7, 8}, 1, 1},
        {"zero width", (_dir / "a.png").string(), {}, 0, 1},
        {"negative height", (_dir / "a.png").string(), pixel, 1, -1},
        {"path is a folder", (_dir / "taken.png").string(), pixel, 1, 1},
        {"no path", "", pixel, 1, 1},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Screenshot::WritePng(c.path, c.rgba, c.width, c.height, error)) << c.name;
        // The message must name the path, so a user can tell which file failed.
        EXPECT_NE(error.find(c.path), std::string::npos) << c.name << ": " << error;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    // Nothing but the folder that was in the way.
    EXPECT_EQ(std::distance(fs::directory_iterator(_dir), fs::directory_iterator()), 1);
    EXPECT_TRUE(fs::is_directory(_dir / "taken.png"));
}

// Only the ending after the last dot of the whole path counts, in either case: dir.jpg/OUT.PNG is
// a PNG and shot.png.txt is nothing known. A bare "png" has no dot and is refused. For refused
// names the format column is only filler and is not compared.
TEST(ScreenshotFormatTest, TheExtensionChoosesTheFormat)
{
    using Format = Screenshot::Format;
    const struct {
        const char* path;
        bool accepted;
        Format format;
    } cases[] = {
        {"out.png", true, Format::Png},     {"dir.jpg/OUT.PNG", true, Format::Png},
        {"a/b.jpg", true, Format::Jpeg},    {"b.JPEG", true, Format::Jpeg},
        {"shot.bmp", false, Format::Png},   {"png", false, Format::Png},
        {"shot.png.txt", false, Format::Png}, {"shot.", false, Format::Png},
    };
    for (const auto& c : cases) {
        Format format = Format::Png;
        EXPECT_EQ(Screenshot::FormatOf(c.path, format), c.accepted) << c.path;
        if (c.accepted) {
            EXPECT_EQ(format, c.format) << c.path;
        }
    }
}

TEST_F(ScreenshotTest, WritesAJpegWhenTheNameAsksForOne)
{
    // Two flat halves: JPEG is lossy, but flat colour comes back close, and a file that is
    // really a PNG under a .jpg name would fail the signature check.
    const int w = 16, h = 8;
    std::vector<std::uint8_t> rgba;
    // The colour changes between x = 7 and x = 8, on the border of JPEG's 8 × 8 blocks, so neither
    // half has an edge inside its own block.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) rgba.insert(rgba.end(), {x < w / 2 ? std::uint8_t(200) : std::uint8_t(20), 90, 40, 255});
    const std::string path = (_dir / "shot.jpg").string();
    std::string error;
    ASSERT_TRUE(Screenshot::Write(path, rgba, w, h, error)) << error;

    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    unsigned char magic[3] = {};
    EXPECT_EQ(std::fread(magic, 1, 3, file), 3u);
    std::fclose(file);
    // FF D8 FF is how a JPEG file begins; a PNG begins with 89.
    EXPECT_EQ(magic[0], 0xFF);
    EXPECT_EQ(magic[1], 0xD8);
    EXPECT_EQ(magic[2], 0xFF);

    int rw = 0, rh = 0, channels = 0;
    stbi_uc* read = stbi_load(path.c_str(), &rw, &rh, &channels, 4);
    ASSERT_NE(read, nullptr) << stbi_failure_reason();
    // The sizes are asserted before the pixels are read, because the offsets below are worked out
    // from w and h and would run outside a smaller image.
    ASSERT_EQ(rw, w);
    ASSERT_EQ(rh, h);
    // Byte offsets in the middle row, at x = 1 and x = 14: (64 + 1) × 4 = 260 and (64 + 14) × 4 =
    // 312. Both lie well away from the colour edge, where JPEG blurs most.
    const int left = (h / 2 * w + 1) * 4, right = (h / 2 * w + w - 2) * 4;
    EXPECT_NEAR(read[left], 200, 8);
    EXPECT_NEAR(read[right], 20, 8);
    EXPECT_NEAR(read[left + 1], 90, 8);
    stbi_image_free(read);
}

// The pixel and its size are valid, so the extension is the only ground for refusal.
TEST_F(ScreenshotTest, AnUnknownExtensionIsRefusedAndNothingIsWritten)
{
    const std::vector<std::uint8_t> pixel = {1, 2, 3, 255};
    const std::string path = (_dir / "shot.bmp").string();
    std::string error;
    EXPECT_FALSE(Screenshot::Write(path, pixel, 1, 1, error));
    // The message has to list the endings that would work.
    EXPECT_NE(error.find(".png, .jpg or .jpeg"), std::string::npos) << error;
    // An empty folder also rules out a leftover temporary file.
    EXPECT_TRUE(fs::is_empty(_dir));
}

}  // namespace
}  // namespace bc
