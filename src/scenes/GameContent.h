#pragma once
// Everything the scenes are built from, read once from the content folder at start-up. A bad
// file stops the game before the first scene with a message naming it.
#include <string>

#include "composition/GameSettings.h"

namespace bc {

struct GameContent {
    std::string directory;
    GameSettings settings;
};

// Build indices of the scene list.
enum SceneIndex : int { GameSceneIndex = 0 };

}  // namespace bc
