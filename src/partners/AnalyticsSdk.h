#pragma once
// Stand-in for the analytics SDK the game reports its runs to: an initialise call and
// progression events with a status and one or two progression strings. Outbox: analytics_sdk.
#include <string>

#include "partners/PartnerCallLog.h"

namespace bc {

// The SDK's own status enumeration.
enum class ProgressionStatus { Start, Complete, Fail };
const char* ProgressionStatusName(ProgressionStatus status);

class AnalyticsSdk {
public:
    void Initialize();
    void NewProgressionEvent(ProgressionStatus status, const std::string& progression01);
    void NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                             const std::string& progression02);
    bool initialized() const { return _initialized; }

private:
    PartnerCallLog _log{"analytics_sdk"};
    bool _initialized = false;
};

}  // namespace bc
