#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace bc::Screenshot {

// Writes tightly packed RGBA rows (top row first) as a PNG. False with a message on failure.
bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height, std::string& error);

}  // namespace bc::Screenshot
