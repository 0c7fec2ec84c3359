#pragma once
// Stand-in for the social SDK: initialisation and app activations. Outbox: social.
#include <functional>

#include "partners/PartnerCallLog.h"

namespace bc {

class SocialSdk {
public:
    bool IsInitialized() const { return _initialized; }
    // Calls `done` once initialised.
    void Init(const std::function<void()>& done);
    void ActivateApp();
    int activations() const { return _activations; }

private:
    PartnerCallLog _log{"social"};
    bool _initialized = false;
    int _activations = 0;
};

}  // namespace bc
