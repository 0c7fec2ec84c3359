/*
 * Gathers the device facts from the Linux /proc files, the screen and a renderer name stored
 * earlier, with a fallback where a file yields nothing.
 */
#include "sdk/DeviceInfo.h"

#include <fstream>
#include <string_view>

#include "engine/render/Screen.h"

namespace bc {
namespace {

std::string& GraphicsName()
{
    static std::string name = "null";
    return name;
}

std::string ProcFileValue(const char* path, std::string_view key)
{
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // The key must start the line, and the first match with a colon wins, so several
        // processors give the first one's name.
        if (line.rfind(key, 0) != 0) continue;
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        // Skips the padding after the colon: "MemTotal:   16318036 kB" yields "16318036 kB".
        const auto start = line.find_first_not_of(" \t", colon + 1);
        return start == std::string::npos ? std::string() : line.substr(start);
    }
    return {};
}

}  // namespace

void DeviceInfo::SetGraphicsDeviceName(std::string name) { GraphicsName() = std::move(name); }

DeviceFacts DeviceInfo::Facts()
{
    DeviceFacts facts;
    facts.graphicsDeviceName = GraphicsName();
    facts.processorType = ProcFileValue("/proc/cpuinfo", "model name");
    if (facts.processorType.empty()) facts.processorType = "unknown";
    const std::string memory = ProcFileValue("/proc/meminfo", "MemTotal");  // "16318036 kB"
    try {
        // stoll stops at the blank before the unit, and the division drops the remainder: 16318036
        // / 1024 gives 15935. Text without a leading number throws and ends as 0.
        facts.systemMemoryMegabytes = memory.empty() ? 0 : std::stoll(memory) / 1024;
    } catch (const std::exception&) {
        facts.systemMemoryMegabytes = 0;
    }
    facts.screenWidth = Screen::width();
    facts.screenHeight = Screen::height();
    return facts;
}

std::string DeviceInfo::DeviceUniqueIdentifier()
{
    std::ifstream in("/etc/machine-id");
    std::string id;
    // A file that cannot be opened leaves id empty, which selects the fallback.
    std::getline(in, id);
    return id.empty() ? "unknown" : id;
}

}  // namespace bc
