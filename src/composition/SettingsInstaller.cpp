#include "composition/SettingsInstaller.h"

#include "composition/GameSettings.h"
#include "engine/di/DiContainer.h"

namespace bc {

void SettingsInstaller::InstallBindings(DiContainer& /*container*/)
{
    // In order: part spawner, grid constructor, wheels controller, centre of mass fixer, game
    // time controller, part mover, level spawner. None of their services exists yet.
    (void)_settings;
}

}  // namespace bc
