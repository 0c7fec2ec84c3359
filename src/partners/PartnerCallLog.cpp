/*
 * Appends one JSON line per partner call to a file under the process-wide data directory. Record
 * derives the path from the current directory, opens a new file when that path has changed, builds
 * the text with Line and flushes it. Each log owns its file handle and closes it on a change of
 * path or on destruction.
 */
#include "partners/PartnerCallLog.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace bc {
namespace {

// A function-local static is built on first use, so the order in which other statics are
// initialised does not matter.
std::string& Directory()
{
    static std::string dir;
    return dir;
}

nlohmann::ordered_json ValueJson(const PartnerValue::Value& value)
{
    return std::visit(
        [](const auto& v) -> nlohmann::ordered_json {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) return nullptr;
            else return v;
        },
        value);
}

}  // namespace

const char* PartnerValue::TypeName() const
{
    // The cases are positions in the Value variant, with monostate at 0: an int64 is alternative 2
    // and gives "long". Reordering the variant means renumbering them.
    switch (value.index()) {
    case 1: return "string";
    case 2: return "long";
    case 3: return "double";
    case 4: return "bool";
    default: return "null";
    }
}

PartnerCallLog::~PartnerCallLog()
{
    if (_file) std::fclose(_file);
}

void PartnerCallLog::SetDataDirectory(std::string dir) { Directory() = std::move(dir); }
const std::string& PartnerCallLog::DataDirectory() { return Directory(); }

std::string PartnerCallLog::OutboxPath(const std::string& dataDir, std::string_view partner)
{
    return (std::filesystem::path(dataDir) / "analytics" / (std::string(partner) + ".jsonl")).string();
}

std::string PartnerCallLog::Line(std::string_view call, const std::vector<PartnerValue>& parameters, double unixTime)
{
    nlohmann::ordered_json line;
    line["name"] = call;
    // Made an array explicitly, so a call without parameters writes [] and not null.
    nlohmann::ordered_json params = nlohmann::ordered_json::array();
    for (const PartnerValue& p : parameters)
        params.push_back({{"name", p.name}, {"type", p.TypeName()}, {"value", ValueJson(p.value)}});
    line["parameters"] = std::move(params);
    line["time"] = unixTime;
    // Replacement instead of an exception: a partner must never stop the game over a byte.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void PartnerCallLog::Record(std::string_view call, const std::vector<PartnerValue>& parameters)
{
    const std::string& dir = Directory();
    if (dir.empty()) return;
    const std::string path = OutboxPath(dir, _partner);
    if (path != _openPath) {
        if (_file) std::fclose(_file);
        _file = nullptr;
        // Stored before the open is tried: after a failure the path still matches, so later calls
        // neither retry nor warn again until the directory changes.
        _openPath = path;
        // With an error code nothing is thrown; a folder that could not be made shows up as a
        // failed open.
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        // Append mode keeps the lines of earlier runs.
        _file = std::fopen(path.c_str(), "ae");
        if (!_file) Log::Warn("{}: cannot be opened; the calls of {} go unrecorded", path, _partner);
    }
    if (!_file) return;
    // The fraction is cut, not rounded: 1766560000.1257 becomes 1766560000125 ms and is written as
    // 1766560000.125.
    const double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    // Milliseconds are plenty and keep the lines short.
    const double rounded = static_cast<double>(static_cast<long long>(now * 1000.0)) / 1000.0;
    const std::string text = Line(call, parameters, rounded) + "\n";
    std::fwrite(text.data(), 1, text.size(), _file);
    std::fflush(_file);
}

}  // namespace bc
