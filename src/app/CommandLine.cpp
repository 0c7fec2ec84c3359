#include "app/CommandLine.h"

#include <charconv>

#include "engine/core/Log.h"

namespace bc {
namespace {

template <class T>
bool ToNumber(const std::string& text, T& out)
{
    auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && result.ec == std::errc{} && result.ptr == text.data() + text.size();
}

}  // namespace

const char* CommandLine::Usage()
{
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
           "  --screenshot FRAME:PATH write what the window shows at FRAME to a PNG (repeatable)\n"
           "  --width W --height H    window size in pixels (default 1280x720)\n"
           "  --max-fps N             frames per second a window draws at most (default 60,\n"
           "                          30 while nothing moves); 0 draws as fast as it can\n"
           "  --log-level LEVEL       trace, debug, info, warn or error\n"
           "  --help                  show this text\n";
}

bool CommandLine::Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error)
{
    CommandLine cl;
    bool runsGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        auto positive = [&](int& v, int min) {
            std::string text;
            if (!value(text)) return false;
            if (!ToNumber(text, v) || v < min) {
                error = a + ": '" + text + "' is not a whole number of at least " + std::to_string(min);
                return false;
            }
            return true;
        };
        if (a == "--help" || a == "-h") cl.help = true;
        else if (a == "--headless") cl.headless = true;
        else if (a == "--offscreen") cl.offscreen = true;
        else if (a == "--autoplay") cl.autoplay = true;
        else if (a == "--data-dir") { if (!value(cl.dataDir)) return false; }
        else if (a == "--content") { if (!value(cl.contentDir)) return false; }
        else if (a == "--input-script") { if (!value(cl.inputScript)) return false; }
        else if (a == "--frames") { if (!positive(cl.frames, 1)) return false; }
        else if (a == "--runs") { if (!positive(cl.runs, 1)) return false; runsGiven = true; }
        else if (a == "--width") { if (!positive(cl.width, 64)) return false; }
        else if (a == "--height") { if (!positive(cl.height, 64)) return false; }
        else if (a == "--max-fps") { if (!positive(cl.maxFps, 0)) return false; }
        else if (a == "--seed") {
            std::string text;
            std::uint64_t seed = 0;
            if (!value(text)) return false;
            if (!ToNumber(text, seed)) {
                error = "--seed: '" + text + "' is not a whole number";
                return false;
            }
            cl.seed = seed;
        } else if (a == "--log-level") {
            if (!value(cl.logLevel)) return false;
            LogLevel level;
            if (!Log::ParseLevel(cl.logLevel, level)) {
                error = "--log-level: '" + cl.logLevel + "' is not one of trace, debug, info, warn, error";
                return false;
            }
        } else if (a == "--screenshot") {
            std::string text;
            if (!value(text)) return false;
            const auto colon = text.find(':');
            Shot shot;
            if (colon == std::string::npos || !ToNumber(text.substr(0, colon), shot.frame) || shot.frame < 1 ||
                colon + 1 >= text.size()) {
                error = "--screenshot: '" + text + "' is not FRAME:PATH with FRAME >= 1";
                return false;
            }
            shot.path = text.substr(colon + 1);
            cl.screenshots.push_back(shot);
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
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
    out = std::move(cl);
    return true;
}

}  // namespace bc
