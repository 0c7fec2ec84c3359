#include "engine/platform/SdlPlatform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace bc {
namespace {

// Sets or clears environment variables for one test and puts them back after it.
class ScopedEnvironment {
public:
    void Unset(const char* name)
    {
        const char* old = std::getenv(name);
        _saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        unsetenv(name);
    }
    ~ScopedEnvironment()
    {
        for (const auto& [name, value] : _saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

// Without a display SDL quietly picks a driver that shows nothing; a game that should show a
// window must refuse and say how to run without one.
TEST(SdlPlatformTest, NoDisplayFailsWithAHintUnlessOffscreenWasAsked)
{
    ScopedEnvironment env;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) env.Unset(name);

    WindowOptions options;
    options.width = 64;
    options.height = 48;
    std::string error;
    auto platform = SdlPlatform::Create(options, error);
    if (platform) GTEST_SKIP() << "a display is reachable without X or Wayland (" << platform->VideoDriver() << ")";
    EXPECT_NE(error.find("no display found"), std::string::npos) << error;
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
    EXPECT_NE(error.find("--offscreen"), std::string::npos) << error;

    // SDL must have been shut down cleanly: asking again for offscreen now works.
    options.offscreen = true;
    options.vsync = false;
    platform = SdlPlatform::Create(options, error);
    ASSERT_NE(platform, nullptr) << error;
    EXPECT_EQ(platform->VideoDriver(), "offscreen");
    EXPECT_EQ(platform->Renderer().DrawableSize(), Vector2Int(64, 48));
}

// Fullscreen and back returns the window to the size it had; a remembered position no display
// shows any more gives a centred window instead of one the player cannot reach.
TEST(SdlPlatformTest, FullscreenAndBackKeepsTheWindowedPlacement)
{
    WindowOptions options;
    options.width = 320;
    options.height = 200;
    options.offscreen = true;
    options.vsync = false;
    options.position = Vector2Int(-50000, -50000);
    std::string error;
    auto platform = SdlPlatform::Create(options, error);
    ASSERT_NE(platform, nullptr) << error;
    const WindowPlacement before = platform->Placement();
    EXPECT_FALSE(before.fullscreen);
    EXPECT_EQ(before.size, Vector2Int(320, 200));
    ASSERT_TRUE(before.position.has_value());
    EXPECT_GT(before.position->x, -50000) << "off every display, so centred";

    platform->ToggleFullscreen();
    const WindowPlacement full = platform->Placement();
    EXPECT_TRUE(full.fullscreen);
    EXPECT_EQ(full.size, before.size) << "the size to come back to, not the screen's";
    EXPECT_EQ(full.position, before.position);

    platform->ToggleFullscreen();
    EXPECT_FALSE(platform->IsFullscreen());
    EXPECT_EQ(platform->Placement().size, before.size);
}

TEST(SdlPlatformTest, RefusesAnEmptyWindow)
{
    std::string error;
    WindowOptions options;
    options.width = 0;
    options.offscreen = true;
    EXPECT_EQ(SdlPlatform::Create(options, error), nullptr);
    EXPECT_NE(error.find("window size"), std::string::npos) << error;
}

}  // namespace
}  // namespace bc
