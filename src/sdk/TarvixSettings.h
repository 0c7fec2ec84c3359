#pragma once
// The SDK's settings asset "TarvixSettings": three records, read from the content folder by the
// content loader and handed to the SDK before its launcher is made. Until then (and in tests
// that set none) the defaults of the records answer.
#include "sdk/TarvixAdMediationSettings.h"
#include "sdk/TarvixAttributionSettings.h"
#include "sdk/TarvixGeneralSettings.h"

namespace bc {

struct TarvixSettings {
    static constexpr const char* ResourceName = "TarvixSettings";

    TarvixAdMediationSettings adMediation;
    TarvixGeneralSettings general;
    TarvixAttributionSettings attribution;

    // The asset in use. Not owned; it must outlive the SDK's use of it. Null goes back to
    // the defaults.
    static void SetResource(TarvixSettings* settings);
    static TarvixSettings& Current();
};

}  // namespace bc
