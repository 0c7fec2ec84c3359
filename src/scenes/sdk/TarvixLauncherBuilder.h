#pragma once
// Puts the publisher SDK's launcher on the persistent scene, as the scene holding it would:
// the settings asset from the content, the consent dialogue templates of its presets and the
// console template. Once per process; `content` must outlive the SDK.
namespace bc {

struct GameContent;
class SceneManager;
class TarvixLauncher;

TarvixLauncher& BuildTarvixLauncher(SceneManager& scenes, GameContent& content);

}  // namespace bc
