/*
 * Records session parameters, the start and ad revenue as log entries. Start also keeps the
 * environment and a started flag for the getters; the other two calls consult neither, so they are
 * recorded before or after it.
 */
#include "partners/Attribution.h"

namespace bc {

const char* AttributionEnvironmentName(AttributionEnvironment environment)
{
    // Any value but Production reads as Sandbox, so a further enumerator needs its own case here.
    return environment == AttributionEnvironment::Production ? "Production" : "Sandbox";
}

void Attribution::AddSessionCallbackParameter(const std::string& key, const std::string& value)
{
    _log.Record("AddSessionCallbackParameter", {{"key", key}, {"value", value}});
}

// Each call overwrites the kept environment and is recorded again; nothing holds on to the first
// start.
void Attribution::Start(const AttributionConfig& config)
{
    _environment = config.environment;
    _started = true;
    // The app token identifies the publisher's account: recorded by length only.
    _log.Record("Start", {{"appTokenLength", static_cast<std::int64_t>(config.appToken.size())},
                          {"environment", AttributionEnvironmentName(config.environment)},
                          {"logLevel", config.logLevel},
                          {"allowSuppressLogLevel", config.allowSuppressLogLevel},
                          {"sendInBackground", config.sendInBackground},
                          {"eventBuffering", config.eventBuffering},
                          {"launchDeferredDeeplink", config.launchDeferredDeeplink}});
}

void Attribution::TrackAdRevenue(const std::string& source, double revenue)
{
    _log.Record("TrackAdRevenue", {{"source", source}, {"revenue", revenue}});
}

}  // namespace bc
