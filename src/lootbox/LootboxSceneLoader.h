#pragma once
// Loads the lootbox scene (build index 1) in the background with its activation held back,
// says once that the load has begun, and lets it take over only after the screen has faded out.
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/ui/Image.h"

namespace bc {

class LootboxSceneLoader final : public Component {
public:
    static constexpr int LootboxSceneIndex = 1;

    Event<> SceneLoaded;
    // Raised instead of SceneLoaded when the load could not begin (no scene at the index):
    // the caller must offer another way on, since nothing will ever switch.
    Event<> LoadFailed;
    void SetFade(Image* fade, float fadeOutTime)  // scene builder side
    {
        _fade = fade;
        _fadeOutTime = fadeOutTime;
    }
    float FadeOutTime() const { return _fadeOutTime; }

    Coroutine LoadCor();
    Coroutine FadeOutCor(float time);
    void StartLoading();
    void LoadScene();

    bool IsAllowedToActivate() const { return _isAllowedToActivate; }
    // The load last started by LoadCor; null before the first.
    const AsyncOperation* Operation() const { return _operation.get(); }

private:
    Ref<Image> _fade;
    float _fadeOutTime = 0.25f;
    bool _isAllowedToActivate = false;
    bool _isLoading = false;
    std::shared_ptr<AsyncOperation> _operation;
};

}  // namespace bc
