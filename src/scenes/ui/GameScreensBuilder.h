#pragma once
// The game scene's user interface: the canvas with the title, game, win and lose screens,
// their buttons and labels, the tutorial prompts and the fade, all built hidden as the screens
// expect. Called by the scene builder before the scene is composed.
namespace bc {

class Scene;

void BuildGameScreens(Scene& scene);

}  // namespace bc
