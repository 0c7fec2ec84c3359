#pragma once
// Starts the ad mediation SDK with the key of the settings and the user id, and yields its
// configuration (with the device's consent requirement) once its initialised notice arrives.
// Without a key it yields nothing: the start-up cannot go on without a configuration.
#include <memory>
#include <optional>

#include "engine/core/Event.h"
#include "partners/AdMediation.h"
#include "sdk/IInitilizable.h"

namespace bc {

class AdMediationInitializer final : public IInitilizable {
public:
    AdMediationInitializer() = default;
    ~AdMediationInitializer() override { *_alive = false; }
    AdMediationInitializer(const AdMediationInitializer&) = delete;
    AdMediationInitializer& operator=(const AdMediationInitializer&) = delete;

    Coroutine Initilize(std::string uuid) override;
    const std::optional<AdMediationConfiguration>& Configuration() const { return _configuration; }
    bool IsInitialized() const { return _initialized; }

    // Raised with the configuration when the SDK's notice has arrived and the ads are prepared.
    Event<AdMediationConfiguration> OnInitialized;

private:
    void OnSdkInitialized(const AdMediationConfiguration& configuration);

    std::optional<AdMediationConfiguration> _configuration;
    bool _initialized = false;
    // The SDK outlives its initialiser (and may be replaced): its handler asks this first.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace bc
