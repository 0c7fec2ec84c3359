#include "composition/SettingsInstaller.h"

#include "composition/GameSettings.h"
#include "engine/di/DiContainer.h"

namespace bc {

void SettingsInstaller::InstallBindings(DiContainer& container)
{
    // In the order of the records: part spawner, grid constructor, wheels controller, centre of
    // mass fixer, game time controller, part mover, level spawner.
    if (_settings.partSpawner) container.BindInstance<GridPartSpawner::Settings>(&*_settings.partSpawner);
    if (_settings.gridConstructor) container.BindInstance<GridConstructor::Settings>(&*_settings.gridConstructor);
    if (_settings.wheelsController) container.BindInstance<WheelsController::Settings>(&*_settings.wheelsController);
    if (_settings.centerOfMassFixer)
        container.BindInstance<CenterOfMassFixer::Settings>(&*_settings.centerOfMassFixer);
    // Content without time settings or levels still composes: the run then has the default
    // slow start, and a scene without levels is the garage alone (the spawner logs it).
    static GameTimeController::Settings defaultGameTime;
    static LevelSpawner::Settings noLevels;
    container.BindInstance<GameTimeController::Settings>(_settings.gameTime ? &*_settings.gameTime : &defaultGameTime);
    if (_settings.partMover) container.BindInstance<GridPartMover::Settings>(&*_settings.partMover);
    container.BindInstance<LevelSpawner::Settings>(_settings.levelSpawner ? &*_settings.levelSpawner : &noLevels);
}

}  // namespace bc
