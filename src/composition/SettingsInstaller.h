#pragma once
// Binds the settings records that tune the services, each once, as an instance of its own
// type. The records are content: the scene reads them from the content folder and keeps them
// alive while it lives. Records arrive here together with the services they tune.
#include "engine/di/IInstaller.h"

namespace bc {

struct GameSettings;

class SettingsInstaller final : public IInstaller {
public:
    explicit SettingsInstaller(GameSettings& settings) : _settings(settings) {}
    void InstallBindings(DiContainer& container) override;

private:
    GameSettings& _settings;  // owned by the loaded content, which outlives the scene
};

}  // namespace bc
