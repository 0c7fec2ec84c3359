#pragma once
// The device facts of the SDK's first-launch event and the identifier of its "idfv" property.
#include <cstdint>
#include <string>

namespace bc {

struct DeviceFacts {
    std::string graphicsDeviceName;
    std::string processorType;
    std::int64_t systemMemoryMegabytes = 0;
    std::int64_t screenWidth = 0;
    std::int64_t screenHeight = 0;
};

class DeviceInfo {
public:
    static DeviceFacts Facts();
    // The machine's identifier, the same for every app on it ("unknown" when none is readable).
    static std::string DeviceUniqueIdentifier();
    // The renderer's name; the app sets it once the window is open ("null" headless).
    static void SetGraphicsDeviceName(std::string name);
};

}  // namespace bc
