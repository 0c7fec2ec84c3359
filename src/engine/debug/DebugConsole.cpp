/*
 * Keeps the registered commands in one list and runs them by name. Execute trims the line, answers
 * "help" itself, and otherwise finds the entry and runs it through SafeCall. Enabling the console
 * also asks the log to keep history, and disabling it closes the window.
 */
#include "engine/debug/DebugConsole.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SafeCall.h"

namespace bc {
namespace {

std::string_view Trim(std::string_view text)
{
    // For " help\n", first is 1 and last is 4, so the result is the four characters from index 1.
    // It is a view into the caller's text and must not outlive it.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

DebugConsole& DebugConsole::Instance()
{
    static DebugConsole console;
    return console;
}

void DebugConsole::Register(std::string name, std::string description, Command command)
{
    // Names stay unique. A replaced command keeps its position, so the order of the list does not
    // change.
    auto it = std::find_if(_commands.begin(), _commands.end(), [&](const Entry& e) { return e.name == name; });
    if (it != _commands.end()) {
        it->description = std::move(description);
        it->command = std::move(command);
        return;
    }
    _commands.push_back({std::move(name), std::move(description), std::move(command)});
}

bool DebugConsole::Execute(std::string_view line)
{
    // The whole trimmed line is the name: commands take no arguments.
    const std::string_view name = Trim(line);
    if (name.empty()) return false;
    Log::Info("> {}", name);
    if (name == "help") {
        for (const Entry& e : _commands) Log::Info("{} - {}", e.name, e.description);
        return true;
    }
    const auto it = std::find_if(_commands.begin(), _commands.end(), [&](const Entry& e) { return e.name == name; });
    if (it == _commands.end()) {
        Log::Warn("unknown command '{}' (type help for the list)", name);
        return false;
    }
    // A copy: the command may register others, which would move the entry.
    const Command command = it->command;
    // Calling an empty std::function would throw, so a command without one is skipped and still
    // counts as found.
    if (command) SafeCall("console command", command);
    return true;
}

void DebugConsole::SetEnabled(bool enabled)
{
    _enabled = enabled;
    Log::KeepHistory(enabled ? HistoryLines : 0);
    // SetOpen tests _enabled only when called, so an open window has to be closed here.
    if (!enabled) _open = false;
}

void DebugConsole::Reset()
{
    _commands.clear();
    SetEnabled(false);
}

}  // namespace bc
