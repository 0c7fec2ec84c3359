/*
 * Writes lines to stderr and optionally to a file, folding a run of identical lines into one line
 * and a count. A line that passes the level goes to the capture sink and the history first, so
 * both see every repeat, and is then compared with the last one written. A repeat is only counted;
 * the count comes out before the next different line, on Flush or on a file change. Everything
 * shares one State without a lock, and the loggers are spdlog's single-threaded kind, so calls
 * must not overlap between threads.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <deque>
#include <filesystem>
#include <system_error>

namespace bc::Log {
namespace {

// The last line written, and how often it came again since.
struct Repeat {
    // False until a line is written; otherwise an empty first Info line would match the defaults
    // below and be swallowed as a repeat.
    bool any = false;
    LogLevel level = LogLevel::Info;
    std::string message;
    // Leaves out the line already written: the same line four times in a row gives 3.
    long long count = 0;
};

struct State {
    LogLevel level = LogLevel::Info;
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    Sink capture = nullptr;
    void* captureUser = nullptr;
    Repeat last;
    std::size_t historyCapacity = 0;
    std::deque<Line> history;
};

// Never destroyed: static destructors of other objects may still log at exit.
State& TheState()
{
    static State* state = [] {
        auto* s = new State();
        // The console gets stderr so that stdout stays free for machine-readable output.
        s->console = spdlog::stderr_color_st("boltcart");
        s->console->set_pattern("[%L] %v");
        // The logger lets everything through; Write alone filters, by State::level.
        s->console->set_level(spdlog::level::trace);
        return s;
    }();
    return *state;
}

spdlog::level::level_enum ToSpd(LogLevel l)
{
    switch (l) {
    case LogLevel::Trace: return spdlog::level::trace;
    case LogLevel::Debug: return spdlog::level::debug;
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warn: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
    case LogLevel::Off: return spdlog::level::off;
    }
    return spdlog::level::info;
}

// 999998 → "999,998": a count the player can read at a glance.
std::string Grouped(long long n)
{
    std::string digits = std::to_string(n);
    // Works from the right: "1234567" gets a comma at 4, then at 1, giving "1,234,567". Stopping
    // at 3 keeps "123456" from starting with a comma.
    for (std::size_t i = digits.size(); i > 3; i -= 3) digits.insert(i - 3, ",");
    return digits;
}

void Emit(State& s, LogLevel level, std::string_view message)
{
    // The message goes in as an argument, so braces in it are not read as format fields.
    s.console->log(ToSpd(level), "{}", message);
    if (s.file) s.file->log(ToSpd(level), "{}", message);
}

// The count of the held-back repeats, at the level of the line they repeat.
void WriteRepeats(State& s)
{
    if (s.last.count == 0) return;
    Emit(s, s.last.level, fmt::format("… and {} more like it", Grouped(s.last.count)));
    // Only the count is cleared. The line itself stays remembered, so after a Flush further
    // repeats are still held back and counted from zero.
    s.last.count = 0;
}

// "log.txt" → "log.prev.txt".
std::filesystem::path PreviousRunPath(const std::filesystem::path& path)
{
    std::filesystem::path previous = path;
    previous.replace_filename(path.stem().string() + ".prev" + path.extension().string());
    return previous;
}

}  // namespace

void Write(LogLevel level, std::string_view message)
{
    State& s = TheState();
    // Relies on the enum's order, lowest severity first; Off lies above Error and so silences all
    // five real levels.
    if (level < s.level) return;
    if (s.capture) s.capture(level, message, s.captureUser);
    if (s.historyCapacity > 0) {
        if (s.history.size() >= s.historyCapacity) s.history.pop_front();
        s.history.push_back({level, std::string(message)});
    }
    if (s.last.any && s.last.level == level && s.last.message == message) {
        ++s.last.count;
        return;
    }
    // Must come before s.last is overwritten, so the count follows the line it belongs to and
    // carries that line's level.
    WriteRepeats(s);
    Emit(s, level, message);
    s.last.any = true;
    s.last.level = level;
    s.last.message.assign(message);
}

void Flush()
{
    State& s = TheState();
    WriteRepeats(s);
    s.console->flush();
    if (s.file) s.file->flush();
}

void SetLevel(LogLevel level) { TheState().level = level; }
LogLevel Level() { return TheState().level; }

bool ParseLevel(std::string_view text, LogLevel& out)
{
    static const std::pair<std::string_view, LogLevel> names[] = {
        {"trace", LogLevel::Trace}, {"debug", LogLevel::Debug}, {"info", LogLevel::Info},
        {"warn", LogLevel::Warn},   {"error", LogLevel::Error}, {"off", LogLevel::Off}};
    // The match is exact and lower case: "Warn" fails. On failure `out` keeps its value, so a
    // caller can preset a default.
    for (const auto& [name, level] : names)
        if (name == text) {
            out = level;
            return true;
        }
    return false;
}

void SetFile(const std::string& path)
{
    State& s = TheState();
    // The repeats belong to the file they were held back from; the next file starts afresh.
    WriteRepeats(s);
    s.last = Repeat{};
    if (s.file) {
        s.file->flush();
        // spdlog registers loggers by name and throws when a name is taken, so the old one must go
        // before the next is made.
        spdlog::drop("boltcart-file");
        s.file.reset();
    }
    if (path.empty()) return;
    // With an error code these calls report failure without throwing, so a file that cannot be
    // moved aside does not stop the program.
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        std::filesystem::rename(path, PreviousRunPath(path), ec);
        if (ec) s.console->warn("cannot keep the previous log {} as {}: {}", path, PreviousRunPath(path).string(), ec.message());
    }
    try {
        s.file = spdlog::basic_logger_st("boltcart-file", path, true);
        s.file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%L] %v");
        s.file->set_level(spdlog::level::trace);
        // Warnings and errors reach the file at once; lower levels may wait in the buffer until
        // Flush.
        s.file->flush_on(spdlog::level::warn);
    } catch (const spdlog::spdlog_ex& e) {
        // The file logger stays null after a failure, and Emit carries on with the console alone.
        s.console->warn("cannot write the log file {}: {}", path, e.what());
    }
}

void SetCapture(Sink sink, void* user)
{
    TheState().capture = sink;
    TheState().captureUser = user;
}

void KeepHistory(std::size_t lines)
{
    State& s = TheState();
    // A smaller capacity trims the oldest lines at once; 0 empties the history.
    s.historyCapacity = lines;
    while (s.history.size() > lines) s.history.pop_front();
}

std::vector<Line> History()
{
    const State& s = TheState();
    return {s.history.begin(), s.history.end()};
}

}  // namespace bc::Log
