#pragma once
// Writes what a renderer read back (tightly packed RGBA rows, top row first) as a PNG or JPEG
// file.
#include <cstdint>
#include <string>
#include <vector>

namespace bc {

class Screenshot {
public:
    // The largest side accepted; far above any window, and keeps the encoder's int sizes safe.
    static constexpr int MaxSide = 16384;

    enum class Format { Png, Jpeg };
    // The format a file name asks for: ".png", or ".jpg" / ".jpeg" (any case). False for any
    // other name, so a typo is refused before the game starts instead of after the run.
    static bool FormatOf(const std::string& path, Format& format);

    // False with a message naming the path when the pixels do not match the size, the folder
    // does not exist (it is not created) or the file cannot be written completely. The file is
    // written beside its final name and renamed into place, so a failed write never leaves a
    // truncated PNG where a good one was expected.
    static bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height,
                         std::string& error);
    // The same in the format the path's extension names; JPEG drops the alpha channel.
    static bool Write(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height,
                      std::string& error);
};

}  // namespace bc
