#pragma once
// Stand-in for the ad mediation SDK: SDK key, user id, the user-consent flag, initialisation
// with its initialised notice, ad formats prepared by unit id, and the mediation debugger.
// Whether the device needs a privacy consent is what a setting says (the region the SDK would
// otherwise look up). The notice of a started initialisation arrives through Pump, in the
// first frame after the one that started it, as a real SDK's callback would. Outbox:
// ad_mediation.
#include <functional>
#include <string>
#include <vector>

#include "partners/PartnerCallLog.h"

namespace bc {

enum class ConsentRequirement { Unknown = 0, Applies = 1, DoesNotApply = 2 };
const char* ConsentRequirementName(ConsentRequirement requirement);

struct AdMediationConfiguration {
    ConsentRequirement consentRequirement = ConsentRequirement::Unknown;
};

class AdMediation {
public:
    using InitializedHandler = std::function<void(const AdMediationConfiguration&)>;

    void SetConsentRequirement(ConsentRequirement requirement) { _requirement = requirement; }

    void SetSdkKey(const std::string& key);
    void SetUserId(const std::string& id);
    void SetHasUserConsent(bool consent);
    // Replaces the handler of the initialised notice.
    void SetInitializedHandler(InitializedHandler handler) { _onInitialized = std::move(handler); }
    // Needs a key; the notice follows through Pump a frame later.
    void InitializeSdk();
    // Delivers a due notice; called once per frame on the main thread.
    void Pump(int frame);
    void PrepareAd(const std::string& format, const std::string& adUnitId);
    // Writes the SDK's state to the log, where the debug console shows it.
    void ShowMediationDebugger();

    bool initialized() const { return _initialized; }
    bool hasUserConsent() const { return _hasUserConsent; }
    const std::string& sdkKey() const { return _sdkKey; }

private:
    PartnerCallLog _log{"ad_mediation"};
    ConsentRequirement _requirement = ConsentRequirement::Unknown;
    InitializedHandler _onInitialized;
    std::string _sdkKey;
    std::string _userId;
    std::vector<std::string> _preparedAds;
    bool _hasUserConsent = false;
    bool _initializing = false;
    int _initFrame = 0;
    bool _initialized = false;
};

}  // namespace bc
