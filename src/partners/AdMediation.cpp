/*
 * Keeps the settings it is given, records calls in the outbox and reports initialisation in two
 * steps. InitializeSdk only marks it as pending with the current frame number; a later Pump
 * completes it and calls the handler. The key must therefore be set before InitializeSdk, and the
 * handler before that Pump.
 */
#include "partners/AdMediation.h"

#include "engine/core/Log.h"
#include "engine/core/SafeCall.h"
#include "engine/core/Time.h"

namespace bc {

const char* ConsentRequirementName(ConsentRequirement requirement)
{
    switch (requirement) {
    case ConsentRequirement::Unknown: return "Unknown";
    case ConsentRequirement::Applies: return "Applies";
    case ConsentRequirement::DoesNotApply: return "DoesNotApply";
    }
    // Reached only by a value outside the enumerators, such as one cast from 3.
    return "Unknown";
}

void AdMediation::SetSdkKey(const std::string& key)
{
    _sdkKey = key;
    // The key is a credential of the publisher's account: the outbox notes that one was set.
    _log.Record("SetSdkKey", {{"length", static_cast<std::int64_t>(key.size())}});
}

void AdMediation::SetUserId(const std::string& id)
{
    _userId = id;
    _log.Record("SetUserId", {{"id", id}});
}

void AdMediation::SetHasUserConsent(bool consent)
{
    _hasUserConsent = consent;
    _log.Record("SetHasUserConsent", {{"consent", consent}});
}

void AdMediation::InitializeSdk()
{
    _log.Record("InitializeSdk");
    // The call is already in the outbox at this point. A refusal leaves the flags as they were, so
    // it gives Pump nothing new to deliver.
    if (_sdkKey.empty()) {
        Log::Error("ad mediation: initialisation without an SDK key is refused");
        return;
    }
    _initializing = true;
    _initFrame = Time::frameCount();
}

void AdMediation::Pump(int frame)
{
    // Started in frame 10, the notice waits through Pump(10) and goes out at Pump(11).
    if (!_initializing || frame <= _initFrame) return;
    // The flags change before the handler runs, so the handler reads initialized() as true and a
    // throw from it cannot bring the same notice again.
    _initializing = false;
    _initialized = true;
    const AdMediationConfiguration configuration{_requirement};
    _log.Record("OnSdkInitialized", {{"consentRequirement", ConsentRequirementName(_requirement)}});
    if (_onInitialized) SafeCall("ad mediation initialised", [&] { _onInitialized(configuration); });
}

void AdMediation::PrepareAd(const std::string& format, const std::string& adUnitId)
{
    _preparedAds.push_back(format);
    _log.Record("PrepareAd", {{"format", format}, {"adUnitId", adUnitId}});
}

void AdMediation::ShowMediationDebugger()
{
    _log.Record("ShowMediationDebugger");
    Log::Info("==== Mediation debugger ====");
    Log::Info("SDK key: {}", _sdkKey.empty() ? "not set" : "set");
    Log::Info("Initialised: {}", _initialized ? "yes" : (_initializing ? "in progress" : "no"));
    Log::Info("User id: {}", _userId.empty() ? "-" : _userId);
    Log::Info("Consent requirement: {}; user consent: {}", ConsentRequirementName(_requirement),
              _hasUserConsent ? "given" : "not given");
    Log::Info("Prepared ad formats: {}", _preparedAds.empty() ? std::string("none") : fmt::format("{}", _preparedAds.size()));
}

}  // namespace bc
