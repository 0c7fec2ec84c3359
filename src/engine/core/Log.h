#pragma once
// The engine log. spdlog stays behind Log.cpp (it is slow to compile); callers format with fmt.
//
// A line identical to the one before it (same level, same text) is not written again: the
// console and the file get it once, then "… and N more like it" when another line comes, the
// file changes or Flush is called. A warning raised every frame would otherwise fill the disk.
// The capture sink (tests) still gets every line.
#include <fmt/core.h>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace bc {

enum class LogLevel { Trace, Debug, Info, Warn, Error, Off };

namespace Log {
void Write(LogLevel level, std::string_view message);
void SetLevel(LogLevel level);
LogLevel Level();
bool ParseLevel(std::string_view text, LogLevel& out);
// Also write every line to this file (the data dir's log.txt) for this run only: a file already
// there, the previous run's, is kept beside it with ".prev" before its extension (log.prev.txt)
// and replaces the one kept before. Empty closes the file.
void SetFile(const std::string& path);
// Writes what is held back (the count of a repeated line) and flushes the file: call before the
// process ends, since the log itself is never torn down.
void Flush();
// Tests can capture lines; the sink gets every line at or above the level.
using Sink = void (*)(LogLevel, std::string_view, void* user);
void SetCapture(Sink sink, void* user);
// The debug console lists the latest lines: while a capacity is set, the last `lines` lines
// written are kept, oldest first. 0 stops keeping them.
struct Line {
    LogLevel level;
    std::string text;
};
void KeepHistory(std::size_t lines);
std::vector<Line> History();

template <class... A>
void Trace(fmt::format_string<A...> f, A&&... a)
{
    if (Level() <= LogLevel::Trace) Write(LogLevel::Trace, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Debug(fmt::format_string<A...> f, A&&... a)
{
    if (Level() <= LogLevel::Debug) Write(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Info(fmt::format_string<A...> f, A&&... a)
{
    if (Level() <= LogLevel::Info) Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Warn(fmt::format_string<A...> f, A&&... a)
{
    if (Level() <= LogLevel::Warn) Write(LogLevel::Warn, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Error(fmt::format_string<A...> f, A&&... a)
{
    if (Level() <= LogLevel::Error) Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
}
}  // namespace Log

}  // namespace bc
