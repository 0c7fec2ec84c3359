#pragma once
#include <string>

#include "partners/Attribution.h"

namespace bc {

// TarvixSettings.json "attribution". The app token is the publisher's: a setting, never code.
struct TarvixAttributionSettings {
    std::string m_appToken;
    AttributionEnvironment m_environment = AttributionEnvironment::Sandbox;
    // The attribution SDK's level names: Verbose, Debug, Info, Warn, Error, Assert, Suppress.
    std::string m_logLevel = "Info";
    bool m_sendInBackground = false;
    bool m_eventBuffering = false;
    bool m_launchDeferredDeeplink = false;
    bool m_useAttribution = true;  // not read by the start-up
};

}  // namespace bc
