/*
 * Starts the ad mediation SDK and waits for its answer. Initilize configures the SDK, requests the
 * start and then yields frame by frame until OnSdkInitialized, reached through the registered
 * handler, sets _initialized. That callback prepares the ad units in use before it announces the
 * configuration.
 */
#include "sdk/AdMediationInitializer.h"

#include "partners/PartnerSdks.h"
#include "sdk/TarvixLogger.h"
#include "sdk/TarvixSettings.h"

namespace bc {

Coroutine AdMediationInitializer::Initilize(std::string uuid)
{
    _configuration.reset();
    TarvixLogger::LogMessage("[AdMediation] initialisation started", TarvixLogLevel::Suppress);
    const TarvixAdMediationSettings& settings = TarvixSettings::Current().adMediation;
    // An empty key ends the coroutine before the SDK is touched, so this call leads to no
    // OnInitialized.
    if (settings.m_sdkKey.empty()) {
        TarvixLogger::LogMessage("[AdMediation] SDK key is not set: initialisation stopped", TarvixLogLevel::Suppress,
                                 T_LogType::Error);
        co_return;
    }
    AdMediation& sdk = PartnerSdks::Get().adMediation;
    sdk.SetConsentRequirement(settings.m_consentRequirement);
    // Set before InitializeSdk, so an answer given inside that call is not missed. The lambda
    // holds its own copy of _alive and tests it before using this.
    sdk.SetInitializedHandler([this, alive = _alive](const AdMediationConfiguration& c) {
        if (*alive) OnSdkInitialized(c);
    });
    sdk.SetSdkKey(settings.m_sdkKey);
    sdk.SetUserId(uuid);
    sdk.InitializeSdk();
    TarvixLogger::LogMessage("[AdMediation] initialisation requested", TarvixLogLevel::Suppress);
    while (!_initialized) co_await NextFrame{};
}

void AdMediationInitializer::OnSdkInitialized(const AdMediationConfiguration& configuration)
{
    const TarvixAdMediationSettings& settings = TarvixSettings::Current().adMediation;
    AdMediation& sdk = PartnerSdks::Get().adMediation;
    const std::pair<const char*, const TarvixAdUnitSettings*> formats[] = {{"interstitial", &settings.m_interstitial},
                                                                           {"rewarded", &settings.m_rewarded},
                                                                           {"banner", &settings.m_banner},
                                                                           {"medium_rectangle", &settings.m_mediumRectangle}};
    for (const auto& [format, unit] : formats)
        if (unit->m_use) sdk.PrepareAd(format, unit->m_adUnitId);
    // Stored ahead of the flag and the event, so code resumed by either finds the configuration in
    // place.
    _configuration = configuration;
    _initialized = true;
    OnInitialized.Raise("ad mediation initialised", configuration);
}

}  // namespace bc
