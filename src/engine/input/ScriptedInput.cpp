#include "engine/input/ScriptedInput.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace bc {
namespace {

bool ParseNumber(std::string_view text, float& out)
{
    auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc{} && result.ptr == text.data() + text.size() && std::isfinite(out);
}

bool ParseInt(std::string_view text, int& out)
{
    auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc{} && result.ptr == text.data() + text.size();
}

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
    std::multimap<int, PointerEvent> script;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const auto words = Words(line);
        if (words.empty()) continue;
        PointerEvent event;
        int frame = 0;
        bool ok = words.size() == 4 && ParseInt(words[0], frame) && frame >= 1 &&
                  ParseNumber(words[2], event.position.x) && ParseNumber(words[3], event.position.y);
        if (ok) {
            if (words[1] == "down") event.kind = PointerEvent::Kind::Down;
            else if (words[1] == "move") event.kind = PointerEvent::Kind::Move;
            else if (words[1] == "up") event.kind = PointerEvent::Kind::Up;
            else ok = false;
        }
        if (!ok) {
            error = "line " + std::to_string(lineNumber) + ": expected 'FRAME down|move|up X Y' with FRAME >= 1, got '" +
                    std::string(line) + "'";
            return false;
        }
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

void ScriptedInput::Poll(int frame, std::vector<PointerEvent>& out)
{
    auto [first, last] = _script.equal_range(frame);
    for (auto it = first; it != last; ++it) out.push_back(it->second);
    out.insert(out.end(), _queued.begin(), _queued.end());
    _queued.clear();
}

}  // namespace bc
