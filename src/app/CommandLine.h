#pragma once
// The command line of the game. Parsing never exits: it answers the options or a message.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bc {


struct CommandLine {
    struct Shot {
        int frame = 0;
        std::string path;
    };
    std::string dataDir;     // empty: the per-user default
    std::string contentDir;  // empty: the installed or source content folder
    bool headless = false;
    bool offscreen = false;
    int frames = 0;  // 0: until quit
    std::optional<std::uint64_t> seed;
    bool autoplay = false;
    int runs = 1;
    std::string inputScript;
    std::vector<Shot> screenshots;
    int width = 1280;
    int height = 720;
    bool sizeGiven = false;  // --width or --height: a remembered window size does not apply
    std::string logLevel = "info";
    std::string consent;  // "accept", "decline", or empty: the dialogue waits for the player
    bool help = false;
    bool version = false;
    std::string iconPath;  // --write-icon: draw the icon there and quit, touching no data

    // False with a message for the player when the arguments are wrong, including a
    // --screenshot whose folder is missing or not writable.
    static bool Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error);
    static const char* Usage();
};

}  // namespace bc
