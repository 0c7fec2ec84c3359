#include "engine/render/Screenshot.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <unistd.h>

#include <filesystem>

namespace bc {
namespace {

namespace fs = std::filesystem;

class ScreenshotTest : public testing::Test {
protected:
    void SetUp() override
    {
        _dir = fs::path(testing::TempDir()) / ("screenshot-" + std::to_string(::getpid()));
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
    stbi_uc* read = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(read, nullptr) << stbi_failure_reason();
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(std::vector<std::uint8_t>(read, read + rgba.size()), rgba);
    stbi_image_free(read);
    EXPECT_FALSE(fs::exists(path + ".part"));
}

TEST_F(ScreenshotTest, RefusesBadInputWithAMessageAndWritesNothing)
{
    const std::vector<std::uint8_t> pixel = {1, 2, 3, 255};
    fs::create_directory(_dir / "taken.png");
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
        EXPECT_NE(error.find(c.path), std::string::npos) << c.name << ": " << error;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    // Nothing but the folder that was in the way.
    EXPECT_EQ(std::distance(fs::directory_iterator(_dir), fs::directory_iterator()), 1);
    EXPECT_TRUE(fs::is_directory(_dir / "taken.png"));
}

}  // namespace
}  // namespace bc
