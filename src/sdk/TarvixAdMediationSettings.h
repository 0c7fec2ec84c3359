#pragma once
#include <string>

#include "partners/AdMediation.h"

namespace bc {

// One ad format the mediation SDK may prepare.
struct TarvixAdUnitSettings {
    bool m_use = false;
    std::string m_adUnitId;
    std::string m_position;
};

// TarvixSettings.json "adMediation". The SDK key is the publisher's: it lives here, never in
// code. The consent requirement stands in for the device's region, which the mediation SDK
// would look up.
struct TarvixAdMediationSettings {
    std::string m_sdkKey;
    ConsentRequirement m_consentRequirement = ConsentRequirement::Unknown;
    TarvixAdUnitSettings m_interstitial;
    TarvixAdUnitSettings m_rewarded;
    TarvixAdUnitSettings m_banner;
    TarvixAdUnitSettings m_mediumRectangle;
};

}  // namespace bc
