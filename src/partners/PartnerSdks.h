#pragma once
// The partner SDKs of the process. Real SDKs are process-wide singletons; so are their
// stand-ins, reached through Get(). Reset starts them afresh (tests, and a new game in one
// process).
#include <memory>

#include "partners/AdMediation.h"
#include "partners/AnalyticsPlatform.h"
#include "partners/AnalyticsSdk.h"
#include "partners/Attribution.h"
#include "partners/AudienceNetwork.h"
#include "partners/RemoteConfig.h"
#include "partners/SocialSdk.h"

namespace bc {

struct PartnerSdks {
    AnalyticsSdk analyticsSdk;
    AnalyticsPlatform analytics;
    RemoteConfig remoteConfig;
    AdMediation adMediation;
    Attribution attribution;
    SocialSdk social;
    AudienceNetwork audienceNetwork;

    static PartnerSdks& Get();
    static void Reset();
    // Delivers the partners' due callbacks; once per frame on the main thread.
    void Pump(int frame) { adMediation.Pump(frame); }

private:
    static std::unique_ptr<PartnerSdks>& Slot();
};

}  // namespace bc
