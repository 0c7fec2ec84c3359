// The debug console: commands run by name, and its window driven through ImGui's own input, as
// the overlay feeds it from the window's events.
#include <gtest/gtest.h>

#include <imgui.h>

#include "engine/core/Log.h"
#include "engine/debug/DebugConsole.h"
#include "engine/debug/DebugConsoleWindow.h"

namespace bc {
namespace {

class DebugConsoleTest : public ::testing::Test {
protected:
    DebugConsoleTest()
    {
        console.Reset();
        console.Register("Say.Hello", "says hello", [this] { ++hellos; });
    }
    ~DebugConsoleTest() override { console.Reset(); }
    DebugConsole& console = DebugConsole::Instance();
    int hellos = 0;
};

TEST_F(DebugConsoleTest, CommandsRunByNameAndOnlyAnEnabledConsoleOpens)
{
    EXPECT_TRUE(console.Execute("  Say.Hello \n"));
    EXPECT_FALSE(console.Execute("Say.Goodbye"));
    console.Register("Say.Hello", "says it twice", [this] { hellos += 2; });  // replaces, no second entry
    EXPECT_TRUE(console.Execute("Say.Hello"));
    EXPECT_EQ(hellos, 3);
    EXPECT_EQ(console.Commands().size(), 1u);
    console.Register("Boom", "throws", [] { throw std::runtime_error("boom"); });
    EXPECT_TRUE(console.Execute("Boom"));  // logged, not passed on

    console.Toggle();
    EXPECT_FALSE(console.open());
    console.SetEnabled(true);
    console.Toggle();
    EXPECT_TRUE(console.open());
    console.SetEnabled(false);
    EXPECT_FALSE(console.open());
}

TEST_F(DebugConsoleTest, TheWindowListsTheLogAndRunsATypedCommand)
{
    console.SetEnabled(true);
    console.SetOpen(true);
    Log::Info("a line before the window opened");
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(1280, 720);
    io.DeltaTime = 1.0f / 60.0f;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    DebugConsoleWindow window;
    const auto frame = [&] {
        ImGui::NewFrame();
        window.Draw(console);
        ImGui::Render();
    };
    frame();  // the command line takes the keyboard focus
    frame();
    for (const char c : std::string("Say.Hello")) io.AddInputCharacter(static_cast<unsigned>(c));
    frame();
    // ImGui 1.86 reads keys through the back end's key map, as the SDL back end fills it.
    constexpr int EnterKey = 13;
    io.KeyMap[ImGuiKey_Enter] = EnterKey;
    io.KeysDown[EnterKey] = true;
    frame();
    io.KeysDown[EnterKey] = false;
    frame();
    EXPECT_EQ(hellos, 1);
    bool listed = false;
    for (const Log::Line& line : Log::History()) listed = listed || line.text == "a line before the window opened";
    EXPECT_TRUE(listed);
    ImGui::DestroyContext();
}

}  // namespace
}  // namespace bc
