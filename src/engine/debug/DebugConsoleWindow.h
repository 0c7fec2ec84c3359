#pragma once
// The console window drawn with Dear ImGui inside a frame the caller has begun (NewFrame) and
// will render: the latest log lines, one button per command, and a line to type a command into
// (Enter runs it). The platform's overlay calls it; tests call it with an ImGui context of their
// own, feeding input through ImGuiIO.
namespace bc {

class DebugConsole;

class DebugConsoleWindow {
public:
    // The window's title, which is also its ImGui id.
    static constexpr const char* Title = "Console";
    // The command line's label (hidden), for tests that look the widget up.
    static constexpr const char* InputLabel = "##command";

    void Draw(DebugConsole& console);

private:
    char _input[256] = {};
    bool _focusInput = true;
};

}  // namespace bc
