#include "lootbox/LootboxSceneLoader.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"

namespace bc {

Coroutine LootboxSceneLoader::LoadCor()
{
    _isLoading = true;
    // A local copy keeps this load's operation readable even if a later LoadCor replaces the
    // member (the manager cancels the older load, and this loop then ends).
    const std::shared_ptr<AsyncOperation> operation = SceneManager::Instance().LoadSceneAsync(LootboxSceneIndex);
    operation->SetAllowSceneActivation(false);
    _operation = operation;

    if (operation->isDone() && operation->failed()) {
        // Already over before it began: SceneLoaded would promise a switch that never comes
        // and leave the player behind a faded screen. Say so and let the caller go on.
        _isLoading = false;
        Log::Error("LootboxSceneLoader: the lootbox scene (build index {}) could not be loaded", LootboxSceneIndex);
        LoadFailed.Raise("LootboxSceneLoader.LoadFailed");
        co_return;
    }

    while (!operation->isDone()) {
        // The progress is never below 0, so this holds from the first poll: the win screen
        // hears about the load at once, long before it is prepared.
        if (operation->progress() >= 0.0f) {
            if (_isLoading) {
                _isLoading = false;
                SceneLoaded.Raise("LootboxSceneLoader.SceneLoaded");
            }
            if (_isAllowedToActivate) operation->SetAllowSceneActivation(true);
        }
        co_await NextFrame{};
    }
}

Coroutine LootboxSceneLoader::FadeOutCor(float time)
{
    Image* fade = _fade.Get();
    const Color color = fade ? fade->color : Color{0, 0, 0, 0};
    float t = 0.0f;
    while (t < time) {
        if ((fade = _fade.Get())) fade->color = Color{color.r, color.g, color.b, t / time};
        co_await NextFrame{};
        t += Time::deltaTime();
    }
    // The alpha stays at the last step's value; the next scene covers the screen anyway.
    _isAllowedToActivate = true;
}

void LootboxSceneLoader::StartLoading() { StartCoroutine(LoadCor()); }

void LootboxSceneLoader::LoadScene() { StartCoroutine(FadeOutCor(_fadeOutTime)); }

}  // namespace bc
