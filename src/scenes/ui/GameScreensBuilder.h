#pragma once
// The game scene's user interface: the canvas with the title, game, win and lose screens,
// their buttons and labels, the tutorial prompts and the fade, all built hidden as the screens
// expect. Called by the scene builder before the scene is composed; answers the canvas, where
// the garage screen goes too.
namespace bc {

class Scene;
class Transform;

Transform& BuildGameScreens(Scene& scene);

}  // namespace bc
