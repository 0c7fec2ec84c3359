#pragma once
// What the game tells the player on stderr when it cannot start or stops early: one line
// each, after the program's name.
#include <cstdio>
#include <string>

namespace bc {

inline void Say(const std::string& line) { std::fprintf(stderr, "boltcart: %s\n", line.c_str()); }

}  // namespace bc
