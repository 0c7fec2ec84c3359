#pragma once
#include <string>

namespace bc::Paths {

// The per-user folder where progress lives (e.g. ~/.local/share/boltcart), or "" when the
// platform cannot name one.
std::string DefaultDataDir();
// The per-user folder on a desktop, from the environment as the XDG base-directory rules read
// it: $XDG_DATA_HOME/boltcart when that is an absolute path (a relative one is ignored), else
// $HOME/.local/share/boltcart. An empty or relative HOME names no folder (""): falling back to
// the file-system root would scatter progress where nobody looks for it. `home` null means
// HOME is unset; then the account's home folder from the user database is used.
std::string DesktopDataDir(const char* xdgDataHome, const char* home);
// Creates `dir` and its parents; false with a message when that is impossible.
bool EnsureDirectory(const std::string& dir, std::string& error);
// False with a message naming `dir` when files cannot be created in it (read-only folder or
// file system): a store there would open, play and save nothing.
bool IsWritableDirectory(const std::string& dir, std::string& error);
// `dir` joined with `name`, with exactly one separator.
std::string Join(const std::string& dir, const std::string& name);

// The app's persistent data folder (the data dir), set once by the app at start-up; "" until
// then, and in tests that set none: code that keeps files there must then keep none.
void SetPersistentDataPath(std::string dir);
const std::string& PersistentDataPath();

}  // namespace bc::Paths
