/*
 * Copies the attribution settings into a config and starts the SDK with it, after registering the
 * user id as a session parameter. Separately, the constructor subscribes to the ad mediation
 * initialiser, whose event sets the flag that ListensToAdRevenue reports.
 */
#include "sdk/AttributionInitializer.h"

#include "partners/PartnerSdks.h"
#include "sdk/AdMediationInitializer.h"
#include "sdk/TarvixLogger.h"
#include "sdk/TarvixSettings.h"

namespace bc {

AttributionInitializer::AttributionInitializer(AdMediationInitializer& adMediation)
{
    _adMediationInitialized = adMediation.OnInitialized.Connect(
        Event<AdMediationConfiguration>::Handler::Function([this](AdMediationConfiguration) { _listening = true; }));
}

Coroutine AttributionInitializer::Initilize(std::string uuid)
{
    TarvixLogger::LogMessage("[Attribution] initialisation started", TarvixLogLevel::Suppress);
    Attribution& sdk = PartnerSdks::Get().attribution;
    // Added before Start, so the id is already in place when the SDK begins its work.
    sdk.AddSessionCallbackParameter("user_id", uuid);
    const TarvixAttributionSettings& settings = TarvixSettings::Current().attribution;
    AttributionConfig config;
    config.appToken = settings.m_appToken;
    config.environment = settings.m_environment;
    config.logLevel = settings.m_logLevel;
    // Derived from the level's text by exact comparison: "Suppress" gives true, "suppress" gives
    // false.
    config.allowSuppressLogLevel = settings.m_logLevel == "Suppress";
    config.sendInBackground = settings.m_sendInBackground;
    config.eventBuffering = settings.m_eventBuffering;
    config.launchDeferredDeeplink = settings.m_launchDeferredDeeplink;
    sdk.Start(config);
    co_await NextFrame{};
}

}  // namespace bc
