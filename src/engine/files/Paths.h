#pragma once
#include <string>

namespace bc::Paths {

// The per-user folder where progress lives (e.g. ~/.local/share/boltcart), or "" when the
// platform cannot name one.
std::string DefaultDataDir();
// Creates `dir` and its parents; false with a message when that is impossible.
bool EnsureDirectory(const std::string& dir, std::string& error);
// `dir` joined with `name`, with exactly one separator.
std::string Join(const std::string& dir, const std::string& name);

// The app's persistent data folder (the data dir), set once by the app at start-up; "" until
// then, and in tests that set none: code that keeps files there must then keep none.
void SetPersistentDataPath(std::string dir);
const std::string& PersistentDataPath();

}  // namespace bc::Paths
