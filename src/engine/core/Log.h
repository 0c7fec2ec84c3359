#pragma once
// The engine log. spdlog stays behind Log.cpp (it is slow to compile); callers format with fmt.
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
// Also write every line to this file (the data dir's log.txt); empty closes it.
void SetFile(const std::string& path);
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
