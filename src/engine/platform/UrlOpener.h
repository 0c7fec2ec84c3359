#pragma once
// Opens a web address in the desktop's browser through xdg-open. Only http:// and https://
// addresses are opened: a link from a settings file must not be able to start a program or open
// a local file. The address is handed to the program as one argument, without a shell, so no
// character in it is ever read as a command.
#include <string>
#include <string_view>

namespace bc::UrlOpener {

// http:// or https:// (either case) followed by a host, with no spaces or control characters.
bool IsWebAddress(std::string_view url);

// Starts the opener and returns without waiting for it. False, with the reason logged, when the
// address is refused or the program cannot be started.
bool Open(const std::string& url);

// The program started (found on PATH); tests point it at a recorder. Empty goes back to
// "xdg-open".
void SetProgram(std::string program);

}  // namespace bc::UrlOpener
