#pragma once
// Starts the attribution SDK with the user id as a session parameter, configured from the
// settings. Made with the ad mediation initialiser it listens to: from its initialisation on,
// paid ad impressions would be forwarded here (this game shows no ads).
#include "engine/core/Connection.h"
#include "sdk/IInitilizable.h"

namespace bc {

class AdMediationInitializer;

class AttributionInitializer final : public IInitilizable {
public:
    explicit AttributionInitializer(AdMediationInitializer& adMediation);
    Coroutine Initilize(std::string uuid) override;
    bool ListensToAdRevenue() const { return _listening; }

private:
    Connection _adMediationInitialized;
    bool _listening = false;
};

}  // namespace bc
