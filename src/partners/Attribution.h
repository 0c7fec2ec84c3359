/*
 * Callers fill an AttributionConfig and pass it to Start, which keeps only the environment and the
 * started flag; the other settings go to the log alone.
 */
#pragma once
// Stand-in for the attribution SDK: session parameters, its configuration and start, and ad
// revenue. Outbox: attribution.
#include <string>

#include "partners/PartnerCallLog.h"

namespace bc {

enum class AttributionEnvironment { Sandbox, Production };
const char* AttributionEnvironmentName(AttributionEnvironment environment);

// Left as it is, this asks for the sandbox with every switch off; production has to be chosen
// explicitly.
struct AttributionConfig {
    std::string appToken;
    AttributionEnvironment environment = AttributionEnvironment::Sandbox;
    std::string logLevel;
    bool allowSuppressLogLevel = false;
    bool sendInBackground = false;
    bool eventBuffering = false;
    bool launchDeferredDeeplink = false;
};

class Attribution {
public:
    void AddSessionCallbackParameter(const std::string& key, const std::string& value);
    void Start(const AttributionConfig& config);
    void TrackAdRevenue(const std::string& source, double revenue);
    bool started() const { return _started; }
    // Sandbox both before Start and after a sandbox start; started() tells the two apart.
    AttributionEnvironment environment() const { return _environment; }

private:
    PartnerCallLog _log{"attribution"};
    AttributionEnvironment _environment = AttributionEnvironment::Sandbox;
    bool _started = false;
};

}  // namespace bc
