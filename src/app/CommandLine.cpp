/*
 * Turns the argument list into a filled CommandLine, or into one message that names the option at
 * fault. Parse walks the arguments once, checking each value as it is read, then checks
 * combinations of options, and last looks at the folders that output files will go to. It works on
 * a local copy, so the caller's object changes only when everything has passed. The order of
 * options on the line therefore doesn't matter to the combination checks.
 */
#include "app/CommandLine.h"

#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <limits>

#include "engine/core/Log.h"
#include "engine/render/Screenshot.h"

namespace bc {
namespace {

// Far beyond any screen, and the largest picture a screenshot can hold.
constexpr int MaxWindowSide = Screenshot::MaxSide;

// A whole number in [min, max], or the message that says what is wrong with it. A number
// beyond the type's range is "too large", not "not a number": the player typed digits.
template <class T>
bool ReadNumber(const std::string& text, T min, T max, T& out, std::string& problem)
{
    // from_chars takes no leading space or plus sign, and a minus only for signed types, so "-1"
    // as a seed is "not a whole number". Stopping before `end` means trailing text such as "12x".
    // `out` may already hold a number that is then refused for its range, so callers must not use
    // it after false.
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    if (text.empty() || result.ptr != end || (result.ec != std::errc{} && result.ec != std::errc::result_out_of_range)) {
        problem = "'" + text + "' is not a whole number";
        return false;
    }
    const bool negative = text.front() == '-';
    // On overflow from_chars still consumes all the digits but leaves `out` alone, so the sign has
    // to tell which end was passed. For --frames, "99999999999" is reported as too large (at most
    // 2147483647), while "-99999999999" falls through to the "at least 1" message.
    if ((result.ec == std::errc::result_out_of_range && !negative) || (result.ec == std::errc{} && out > max)) {
        problem = "'" + text + "' is too large (at most " + std::to_string(max) + ")";
        return false;
    }
    if (result.ec != std::errc{} || out < min) {
        problem = "'" + text + "' is not a whole number of at least " + std::to_string(min);
        return false;
    }
    return true;
}

// The folder a picture goes to must exist and take new files now, not after the run it was
// meant to show.
bool CheckPictureFolder(const std::string& option, const std::string& path, std::string& error)
{
    namespace fs = std::filesystem;
    // Passing an error code keeps the filesystem calls from throwing; a path that can't be
    // examined simply counts as no folder. A file that already exists at `path` is accepted.
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        error = option + ": '" + path + "' is a folder, not a file name";
        return false;
    }
    const fs::path parent = fs::path(path).parent_path();
    // A bare name such as "shot.png" has an empty parent, which stands for the current folder.
    const std::string folder = parent.empty() ? "." : parent.string();
    if (!fs::is_directory(folder, ec)) {
        error = option + ": folder '" + folder + "' does not exist";
        return false;
    }
    // Creating a file in a folder takes both write and search permission on it, so write alone
    // isn't enough.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        error = option + ": folder '" + folder + "' is not writable";
        return false;
    }
    return true;
}

}  // namespace

const char* CommandLine::Usage()
{
    // This text is separate from the chain of comparisons in Parse: an option, limit or default
    // changed in one place has to be changed here by hand.
    return "usage: boltcart [options]\n"
           "  --data-dir DIR          where progress is kept (default: the per-user data folder)\n"
           "  --content DIR           content folder (default: the installed or source content/)\n"
           "  --headless              no window, nothing drawn, frames advance by 1/60 s\n"
           "  --offscreen             draw without a display (for screenshots)\n"
           "  --frames N              stop after N frames\n"
           "  --seed N                seed every random source\n"
           "  --autoplay [--runs N]   let a bot play N runs (default 1) through the input layer;\n"
           "                          one JSON line per run on stdout, then quit\n"
           "  --input-script FILE     replay pointer events: lines 'FRAME down|move|up X Y'\n"
           "                          (with either, frames advance by 1/60 s in a window too)\n"
           "  --screenshot FRAME:PATH write what the window shows at FRAME to PATH, a .png or .jpg\n"
           "                          (repeatable)\n"
           "  --width W --height H    window size in pixels (default 1280x720)\n"
           "  --max-fps N             frames per second a window draws at most (default 60,\n"
           "                          30 while nothing moves); 0 draws as fast as it can\n"
           "  --log-level LEVEL       trace, debug, info, warn or error\n"
           "  --write-icon PATH.png   draw the game's icon (its cabin) and quit\n"
           "  --frame-times FILE      write one line per frame: frame, milliseconds it took,\n"
           "                          active scene, 1 while a background load prepares\n"
           "  --version               show the version\n"
           "  --consent accept|decline  answer the privacy consent dialogue the moment it opens\n"
           "  --help                  show this text\n"
           "In a window F11 or Alt+Enter toggles fullscreen and Escape quits; the game pauses while\n"
           "the window is in the background, and window.json in the data folder keeps its place.\n";
}

bool CommandLine::Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error)
{
    // Collects everything until the very end, so a failure halfway leaves `out` as the caller had
    // it.
    CommandLine cl;
    // Remembers that --runs appeared at all, because its value can't tell: "--runs 1" equals the
    // documented default, yet is still refused without --autoplay.
    bool runsGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value and steps `i` past it, so the loop doesn't read it
        // as an option. Whatever comes next is taken, even if it starts with dashes: "--data-dir
        // --headless" names a folder called "--headless". `a` was bound before the step and still
        // names the option in messages.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        // Both bounds are inclusive and set by the caller; despite the name, --max-fps passes a
        // minimum of 0.
        auto positive = [&](int& v, int min, int max = std::numeric_limits<int>::max()) {
            std::string text, problem;
            if (!value(text)) return false;
            if (!ReadNumber(text, min, max, v, problem)) {
                error = a + ": " + problem;
                return false;
            }
            return true;
        };
        // Flags are only recorded and parsing goes on, so an unknown option after --help still
        // fails the whole call. A repeated option overwrites its earlier value, except
        // --screenshot, which adds to a list.
        if (a == "--help" || a == "-h") cl.help = true;
        else if (a == "--version") cl.version = true;
        else if (a == "--headless") cl.headless = true;
        else if (a == "--offscreen") cl.offscreen = true;
        else if (a == "--autoplay") cl.autoplay = true;
        else if (a == "--data-dir") {
            if (!value(cl.dataDir)) return false;
            // Empty would mean "the default folder": a script that lost its variable must not
            // play on the player's own progress.
            if (cl.dataDir.empty()) {
                error = "--data-dir: the folder name is empty";
                return false;
            }
        }
        else if (a == "--content") { if (!value(cl.contentDir)) return false; }
        else if (a == "--input-script") { if (!value(cl.inputScript)) return false; }
        else if (a == "--write-icon") { if (!value(cl.iconPath)) return false; }
        else if (a == "--frame-times") { if (!value(cl.frameTimesPath)) return false; }
        else if (a == "--frames") { if (!positive(cl.frames, 1)) return false; }
        else if (a == "--runs") { if (!positive(cl.runs, 1)) return false; runsGiven = true; }
        else if (a == "--width") { if (!positive(cl.width, 64, MaxWindowSide)) return false; cl.sizeGiven = true; }
        else if (a == "--height") { if (!positive(cl.height, 64, MaxWindowSide)) return false; cl.sizeGiven = true; }
        else if (a == "--max-fps") { if (!positive(cl.maxFps, 0, 1000)) return false; }
        else if (a == "--seed") {
            std::string text, problem;
            std::uint64_t seed = 0;
            if (!value(text)) return false;
            // The range is the whole 64-bit type, so only overflow can be too large:
            // 18446744073709551615 is accepted and one more is refused.
            if (!ReadNumber(text, std::uint64_t{0}, std::numeric_limits<std::uint64_t>::max(), seed, problem)) {
                error = "--seed: " + problem;
                return false;
            }
            cl.seed = seed;
        } else if (a == "--log-level") {
            if (!value(cl.logLevel)) return false;
            LogLevel level;
            // The parsed level serves only to prove the name valid; the text itself is what is
            // kept.
            if (!Log::ParseLevel(cl.logLevel, level)) {
                error = "--log-level: '" + cl.logLevel + "' is not one of trace, debug, info, warn, error";
                return false;
            }
        } else if (a == "--consent") {
            if (!value(cl.consent)) return false;
            if (cl.consent != "accept" && cl.consent != "decline") {
                error = "--consent: '" + cl.consent + "' is not accept or decline";
                return false;
            }
        } else if (a == "--screenshot") {
            std::string text;
            if (!value(text)) return false;
            // Only the first colon separates, so the path may hold more: "30:out/a:b.png" is frame
            // 30 and "out/a:b.png". "30:" is refused here for its missing path, while ":a.png"
            // passes on to the number check and fails there on the empty frame.
            const auto colon = text.find(':');
            if (colon == std::string::npos || colon + 1 >= text.size()) {
                error = "--screenshot: '" + text + "' is not FRAME:PATH with FRAME >= 1";
                return false;
            }
            Shot shot;
            std::string problem;
            if (!ReadNumber(text.substr(0, colon), 1, std::numeric_limits<int>::max(), shot.frame, problem)) {
                error = "--screenshot: frame " + problem;
                return false;
            }
            shot.path = text.substr(colon + 1);
            Screenshot::Format format;
            if (!Screenshot::FormatOf(shot.path, format)) {
                error = "--screenshot: '" + shot.path + "' must end in .png, .jpg or .jpeg";
                return false;
            }
            cl.screenshots.push_back(shot);
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    // Combinations are judged after the loop, once every option is known, so "--runs 3 --autoplay"
    // works as well as the reverse.
    if (runsGiven && !cl.autoplay) {
        error = "--runs only goes with --autoplay";
        return false;
    }
    if (cl.autoplay && !cl.inputScript.empty()) {
        error = "--autoplay plays through the pointer itself, so it takes no --input-script: choose one";
        return false;
    }
    if (cl.headless && cl.offscreen) {
        error = "--headless draws nothing and --offscreen draws without a display: choose one";
        return false;
    }
    if (cl.headless && !cl.screenshots.empty()) {
        error = "--headless draws nothing, so it takes no screenshots: use --offscreen (or a window) instead";
        return false;
    }
    // Disk checks come last, after the checks that need only the text, and stop at the first
    // picture that can't be written.
    for (const Shot& shot : cl.screenshots)
        if (!CheckPictureFolder("--screenshot", shot.path, error)) return false;
    // Checked now, like a picture's folder, not found unwritable after the run it measures.
    if (!cl.frameTimesPath.empty() && !CheckPictureFolder("--frame-times", cl.frameTimesPath, error)) return false;
    if (!cl.iconPath.empty()) {
        Screenshot::Format format = Screenshot::Format::Jpeg;
        // PNG alone is accepted because AppIcon::Write produces PNG data whatever the path ends
        // in.
        if (!Screenshot::FormatOf(cl.iconPath, format) || format != Screenshot::Format::Png) {
            error = "--write-icon: '" + cl.iconPath + "' must end in .png";
            return false;
        }
        if (!CheckPictureFolder("--write-icon", cl.iconPath, error)) return false;
    }
    out = std::move(cl);
    return true;
}

}  // namespace bc
