/*
 * Turns script text into pointer events keyed by frame number and hands them out as frames are
 * polled. LoadFile reads a file whole and passes it to Parse, which cuts it into lines, words and
 * numbers and stores the result once the last line has passed. Poll then gives out the events of
 * the asked frame, followed by those queued directly.
 */
#include "engine/input/ScriptedInput.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace bc {
namespace {

// The whole word must be the number: "12px" stops before the end and fails. from_chars also
// accepts "inf" and "nan", which isfinite turns away.
bool ParseNumber(std::string_view text, float& out)
{
    auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc{} && result.ptr == text.data() + text.size() && std::isfinite(out);
}

// tooLarge marks only a whole number above the int range: 99999999999 sets it, while -99999999999
// and 12x are plain failures.
bool ParseInt(std::string_view text, int& out, bool& tooLarge)
{
    auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    const bool whole = result.ptr == text.data() + text.size();
    tooLarge = whole && result.ec == std::errc::result_out_of_range && text.front() != '-';
    return result.ec == std::errc{} && whole;
}

// How much of a bad line the message repeats: enough to recognise it, never a screenful (a
// binary file read as a script has one "line" of megabytes).
constexpr std::size_t QuotedLength = 80;

// The line as the message quotes it: cut on a character boundary, with control bytes shown as
// '?' so that a stray escape sequence cannot repaint the player's terminal.
std::string Quote(std::string_view line)
{
    std::size_t length = line.size();
    if (length > QuotedLength) {
        // If byte 80 continues a character that began at byte 79, the cut moves back to 79 and
        // drops that character whole.
        length = QuotedLength;
        while (length > 0 && (static_cast<unsigned char>(line[length]) & 0xC0) == 0x80) --length;
    }
    std::string quoted(line.substr(0, length));
    for (char& c : quoted)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    if (length < line.size()) quoted += "...";
    return "'" + quoted + "'";
}

// The words are views into the line, valid only while the script text lives. '\r' counts as a
// blank, so CRLF files read the same.
std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

}  // namespace

bool ScriptedInput::Parse(std::string_view text, std::string& error)
{
    // Built aside, so a bad line returns with _script as it was.
    std::multimap<int, PointerEvent> script;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // After a last line without '\n', npos + 1 would wrap to 0 and yield the same text again
        // without end.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const auto words = Words(line);
        if (words.empty()) continue;
        PointerEvent event;
        int frame = 0;
        bool frameTooLarge = false;
        bool ok = words.size() == 4 && ParseInt(words[0], frame, frameTooLarge) && frame >= 1 &&
                  ParseNumber(words[2], event.position.x) && ParseNumber(words[3], event.position.y);
        if (ok) {
            if (words[1] == "down") event.kind = PointerEvent::Kind::Down;
            else if (words[1] == "move") event.kind = PointerEvent::Kind::Move;
            else if (words[1] == "up") event.kind = PointerEvent::Kind::Up;
            else ok = false;
        }
        // Tested before ok, which is false here too and would give the general message.
        if (frameTooLarge) {
            error = "line " + std::to_string(lineNumber) + ": frame " + Quote(words[0]) + " is too large (at most " +
                    std::to_string(std::numeric_limits<int>::max()) + ")";
            return false;
        }
        if (!ok) {
            error = "line " + std::to_string(lineNumber) + ": expected 'FRAME down|move|up X Y' with FRAME >= 1, got " +
                    Quote(line);
            return false;
        }
        // A multimap keeps equal keys in insertion order, so events of one frame stay in script
        // order.
        script.emplace(frame, event);
    }
    _script = std::move(script);
    return true;
}

bool ScriptedInput::LoadFile(const std::string& path, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot be read";
        return false;
    }
    std::stringstream buffer;
    buffer << file.rdbuf();
    if (!Parse(buffer.str(), error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// Appends to out without clearing it. Queued events go out once, whatever the frame number; script
// entries stay and would be found again for the same frame.
void ScriptedInput::Poll(int frame, std::vector<PointerEvent>& out)
{
    auto [first, last] = _script.equal_range(frame);
    for (auto it = first; it != last; ++it) out.push_back(it->second);
    out.insert(out.end(), _queued.begin(), _queued.end());
    _queued.clear();
}

}  // namespace bc
