#include "run/scenes/ChangeScene.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

namespace bc {

void ChangeScene::Load()
{
    SceneManager& scenes = SceneManager::Instance();
    // The first request of a frame stands, as with SceneLoader: a level advance already saved
    // must not be carried off to another scene by a second click.
    if (scenes.hasPendingLoad()) {
        Log::Debug("ChangeScene '{}': a scene load is already pending; ignored", SceneName);
        return;
    }
    scenes.LoadScene(SceneName);
}

}  // namespace bc
