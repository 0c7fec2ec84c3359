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
    // Frames per second a window draws at most (vertical sync where it works, else a limiter);
    // 0 draws as fast as it can. Runs on the fixed clock are never held back.
    int maxFps = 60;
    int width = 1280;
    int height = 720;
    bool sizeGiven = false;  // --width or --height: a remembered window size does not apply
    std::string logLevel = "info";
    std::string consent;  // "accept", "decline", or empty: the dialogue waits for the player
    bool help = false;
    bool version = false;
    std::string iconPath;  // --write-icon: draw the icon there and quit, touching no data
    std::string frameTimesPath;  // --frame-times: one line per frame with its wall-clock time

    // Runs that are measured, replayed or looked at frame by frame advance 1/60 s per frame as
    // fast as they can; only a player's window runs on the clock (and is paced).
    bool FixedClock() const { return headless || offscreen || autoplay || !inputScript.empty(); }

    // False with a message for the player when the arguments are wrong, including a
    // --screenshot whose folder is missing or not writable.
    static bool Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error);
    static const char* Usage();
};

}  // namespace bc
