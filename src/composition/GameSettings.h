#pragma once
// The settings records of the game scene, as read from content. Each service that is tuned by
// content gets a field here and a binding in SettingsInstaller when it lands. A record is empty
// until content has been loaded; the records point into the content that loaded them
// (templates, part definitions), so they live exactly as long as it.
#include <optional>

#include "grid/GridConstructor.h"
#include "grid/GridPartMover.h"
#include "grid/GridPartSpawner.h"
#include "run/levels/LevelSpawner.h"
#include "run/time/GameTimeController.h"
#include "vehicle/CenterOfMassFixer.h"
#include "vehicle/WheelsController.h"

namespace bc {

struct GameSettings {
    std::optional<GridConstructor::Settings> gridConstructor;
    std::optional<GridPartSpawner::Settings> partSpawner;
    std::optional<WheelsController::Settings> wheelsController;
    std::optional<CenterOfMassFixer::Settings> centerOfMassFixer;
    std::optional<GameTimeController::Settings> gameTime;
    std::optional<GridPartMover::Settings> partMover;
    std::optional<LevelSpawner::Settings> levelSpawner;
};

}  // namespace bc
