/*
 * Draws the console as one ImGui window: command buttons on top, the log in a scrolling child, the
 * input line below. Buttons and typed text both run through DebugConsole::Execute, so they behave
 * alike. The only state kept between frames is the text being typed and whether the input line
 * should take the focus.
 */
#include "engine/debug/DebugConsoleWindow.h"

#include <imgui.h>

#include "engine/core/Log.h"
#include "engine/debug/DebugConsole.h"

namespace bc {
namespace {

ImVec4 LineColour(LogLevel level)
{
    switch (level) {
    case LogLevel::Error: return {1.0f, 0.45f, 0.4f, 1.0f};
    case LogLevel::Warn: return {1.0f, 0.8f, 0.35f, 1.0f};
    case LogLevel::Trace:
    case LogLevel::Debug: return {0.7f, 0.75f, 0.8f, 1.0f};
    default: return {0.95f, 0.95f, 0.95f, 1.0f};
    }
}

}  // namespace

void DebugConsoleWindow::Draw(DebugConsole& console)
{
    // FirstUseEver applies these only when ImGui has no saved values for the window, so the user's
    // own placement is kept.
    ImGui::SetNextWindowSize(ImVec2(720, 420), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowPos(ImVec2(20, 20), ImGuiCond_FirstUseEver);
    bool open = true;
    // Begin returns false when the window is collapsed or fully clipped, yet End must still be
    // called. The close button clears `open`, which is passed on to the console on both paths.
    if (!ImGui::Begin(Title, &open)) {
        ImGui::End();
        if (!open) console.SetOpen(false);
        return;
    }

    for (const DebugConsole::Entry& entry : console.Commands()) {
        if (ImGui::SmallButton(entry.name.c_str())) console.Execute(entry.name);
        if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", entry.description.c_str());
        ImGui::SameLine();
    }
    ImGui::NewLine();
    ImGui::Separator();

    // Room for the separator's spacing and the input row. A negative child height means "all that
    // is left except this much".
    const float footer = ImGui::GetStyle().ItemSpacing.y + ImGui::GetFrameHeightWithSpacing();
    ImGui::BeginChild("log", ImVec2(0, -footer), false, ImGuiWindowFlags_HorizontalScrollbar);
    for (const Log::Line& line : Log::History()) {
        ImGui::PushStyleColor(ImGuiCol_Text, LineColour(line.level));
        // Unformatted, so a percent sign in a log line is not read as a format specifier.
        ImGui::TextUnformatted(line.text.c_str());
        ImGui::PopStyleColor();
    }
    // Follow the log while the reader is at its end.
    if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1.0f);
    // Unlike most ImGui Begin/End pairs, a child must be ended whatever BeginChild returned.
    ImGui::EndChild();
    ImGui::Separator();

    // The focus request applies to the next widget, so it must come right before InputText. The
    // flag starts true, so the first full draw puts the cursor there.
    if (_focusInput) {
        ImGui::SetKeyboardFocusHere();
        _focusInput = false;
    }
    ImGui::SetNextItemWidth(-1);
    // With EnterReturnsTrue this is true only on Enter, not on each edit. The buffer holds 255
    // characters and the terminator.
    if (ImGui::InputText(InputLabel, _input, sizeof(_input), ImGuiInputTextFlags_EnterReturnsTrue)) {
        console.Execute(_input);
        _input[0] = '\0';
        _focusInput = true;  // Enter takes the focus away; give it back for the next command
    }
    ImGui::End();
    if (!open) console.SetOpen(false);
}

}  // namespace bc
