#pragma once
// The in-game debug console's model: registered commands (a name, a description and what it
// runs), and whether the window is allowed and open. The window itself (DebugConsoleWindow)
// lists the engine log and runs commands typed or clicked; the platform shows it over the game
// and opens it with F1 or the backquote key. Game code registers commands here without ever
// seeing the window's libraries.
//
// One console per process: commands are registered once by whoever creates the console.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bc {

class DebugConsole {
public:
    using Command = std::function<void()>;
    struct Entry {
        std::string name;
        std::string description;
        Command command;
    };

    static DebugConsole& Instance();

    // Registering a name again replaces the earlier command.
    void Register(std::string name, std::string description, Command command);
    const std::vector<Entry>& Commands() const { return _commands; }

    // Runs the command named by `line` (surrounding blanks ignored) inside SafeCall, echoing the
    // line to the log. "help" lists the commands. False, with a log line, for an unknown name.
    bool Execute(std::string_view line);

    // Only an enabled console can be opened; enabling it starts keeping the log's latest lines.
    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool open() const { return _open; }
    void SetOpen(bool open) { _open = open && _enabled; }
    void Toggle() { SetOpen(!_open); }

    // Back to no commands, disabled and closed (tests).
    void Reset();

    // Lines of the log the window keeps.
    static constexpr std::size_t HistoryLines = 500;

private:
    std::vector<Entry> _commands;
    bool _enabled = false;
    bool _open = false;
};

}  // namespace bc
