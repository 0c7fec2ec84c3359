#pragma once
// The settings records of the game scene, as read from content. Each service that is tuned by
// content gets a field here and a binding in SettingsInstaller when it lands.
namespace bc {

struct GameSettings {};

}  // namespace bc
