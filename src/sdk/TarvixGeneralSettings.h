#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/GDPR_presetObject.h"
#include "sdk/TarvixLogLevel.h"

namespace bc {

// The SDK's general switches (TarvixSettings.json "general").
struct TarvixGeneralSettings {
    static constexpr const char* m_sdkVersion = "1.1.2f1";

    bool m_startSdkManually = false;
    float m_fpsMeasureIntervals = 1.0f;  // not read: the sampler keeps its own 1 s
    bool m_debugFpsMeasurment = false;    // not read by the start-up
    TarvixLogLevel m_tarvixEventsLogLevel = TarvixLogLevel::Suppress;
    bool m_enableGDPR_screen = true;
    bool m_overrideGDPR_region = false;
    bool m_pauseGameOnGDPR = true;
    // Empty: m_defaultGDPR_Preset is taken, and stored here, when the dialogue first shows.
    std::optional<GDPR_presetObject> m_activeGDPR_Preset;
    GDPR_presetObject m_defaultGDPR_Preset;
    bool m_useSocialSdk = false;
    std::vector<std::string> m_defaultArRewardTypes;
    std::string m_AB_group;
    std::int32_t m_AB_test = 0;
    bool m_enableIngameConsole = false;
};

}  // namespace bc
