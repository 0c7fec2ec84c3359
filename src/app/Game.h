#pragma once
#include <string>
#include <vector>

namespace bc {

// Exit codes of the game.
enum ExitCode : int { ExitOk = 0, ExitFailure = 1, ExitBadArguments = 2, ExitBadData = 3 };

// The whole game: parse the command line, open the data, run frames, close cleanly.
int RunGame(const std::vector<std::string>& args);

}  // namespace bc
