#include "composition/SettingsInstaller.h"

#include "composition/GameSettings.h"
#include "engine/di/DiContainer.h"

namespace bc {

void SettingsInstaller::InstallBindings(DiContainer& container)
{
    // In the order of the records: part spawner, grid constructor, wheels controller, centre of
    // mass fixer, (game time controller,) part mover, (level spawner). Records in brackets arrive
    // with their services.
    if (_settings.partSpawner) container.BindInstance<GridPartSpawner::Settings>(&*_settings.partSpawner);
    if (_settings.gridConstructor) container.BindInstance<GridConstructor::Settings>(&*_settings.gridConstructor);
    if (_settings.wheelsController) container.BindInstance<WheelsController::Settings>(&*_settings.wheelsController);
    if (_settings.centerOfMassFixer)
        container.BindInstance<CenterOfMassFixer::Settings>(&*_settings.centerOfMassFixer);
    if (_settings.partMover) container.BindInstance<GridPartMover::Settings>(&*_settings.partMover);
}

}  // namespace bc
