// The window's place survives a launch; a damaged file costs only the place, never the start.
#include "app/WindowSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace bc {
namespace {

class WindowSettingsTest : public ::testing::Test {
protected:
    // The tests hand Load damaged text on purpose, so logging is off before any of them runs.
    void SetUp() override { Log::SetLevel(LogLevel::Off); }
    // The stream is a temporary, flushed and closed when the statement ends, so Load reads the
    // whole text. Opening it also truncates what an earlier case left.
    void Write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    // Must stay declared before path, whose initialiser uses it.
    test::TempDir dir;
    std::string path = dir.File(WindowSettings::FileName);
};

TEST_F(WindowSettingsTest, WhatIsSavedComesBack)
{
    WindowPlacement placed;
    placed.size = {900, 640};
    placed.position = Vector2Int(-1200, 35);  // a monitor left of the main one
    placed.fullscreen = true;
    ASSERT_TRUE(WindowSettings::Save(path, placed));
    const auto loaded = WindowSettings::Load(path);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->size, placed.size);
    EXPECT_EQ(loaded->position, placed.position);
    EXPECT_TRUE(loaded->fullscreen);
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));

    // Saved over the first file: the old position (-1200, 35) must not show through.
    placed.position.reset();  // centred
    placed.fullscreen = false;
    ASSERT_TRUE(WindowSettings::Save(path, placed));
    EXPECT_EQ(WindowSettings::Load(path)->position, std::nullopt);
}

TEST_F(WindowSettingsTest, NoFileIsNoPlace)
{
    EXPECT_EQ(WindowSettings::Load(path), std::nullopt);
}

TEST_F(WindowSettingsTest, ABrokenFileIsIgnoredAndReplacedByTheNextSave)
{
    // Where one dimension is bad, the other is 900 or 640, which the first test shows to be
    // accepted. The binary text passes its length, 10, because it starts with a zero byte and
    // would otherwise end there.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"cut short", R"({"width":900,"hei)"},
        {"not an object", "[900,640]"},
        {"size of the wrong type", R"({"width":"900","height":640})"},
        {"no size", R"({"fullscreen":true})"},
        {"too small", R"({"width":10,"height":640})"},
        {"too large", R"({"width":900,"height":99999})"},
        {"negative", R"({"width":-900,"height":640})"},
        {"binary", std::string("\x00\xff\x10garbage", 10)},
    };
    for (const auto& c : cases) {
        Write(c.text);
        EXPECT_EQ(WindowSettings::Load(path), std::nullopt) << c.name;
    }
    // The default size must itself pass the limits Load checks, or the reload below would be
    // empty.
    WindowPlacement placed;
    ASSERT_TRUE(WindowSettings::Save(path, placed));
    EXPECT_TRUE(WindowSettings::Load(path).has_value());
}

TEST_F(WindowSettingsTest, APositionOffAnyDesktopKeepsTheSizeAndCentres)
{
    // The x still fits a 32-bit int, so it is refused as a place, not as an unreadable number. One
    // bad coordinate drops the pair.
    Write(R"({"width":800,"height":600,"position":{"x":2000000000,"y":5},"fullscreen":false})");
    const auto loaded = WindowSettings::Load(path);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->size, Vector2Int(800, 600));
    EXPECT_EQ(loaded->position, std::nullopt);
}

}  // namespace
}  // namespace bc
