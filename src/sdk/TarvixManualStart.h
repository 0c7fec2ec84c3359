#pragma once
// Starts the SDK by hand, for settings with m_startSdkManually.
#include <string>

namespace bc {

class TarvixManualStart {
public:
    // With the current user record's id. False when there is no launcher.
    static bool StartSDK();
    // With this id unless a user record file already holds one (that one wins).
    static bool StartSDK(const std::string& uuid);
};

}  // namespace bc
