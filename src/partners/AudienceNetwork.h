#pragma once
// Stand-in for the audience ad network: its initialisation. Outbox: audience_network.
#include "partners/PartnerCallLog.h"

namespace bc {

class AudienceNetwork {
public:
    void Initialize();
    bool initialized() const { return _initialized; }

private:
    PartnerCallLog _log{"audience_network"};
    bool _initialized = false;
};

}  // namespace bc
