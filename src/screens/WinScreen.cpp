#include "screens/WinScreen.h"

#include "messaging/EventManager.h"
#include "engine/core/Log.h"
#include "lootbox/LootboxSceneLoader.h"
#include "run/scenes/SceneLoader.h"
#include "screens/WinSkinProgress.h"

namespace bc {

void WinScreen::SetWidgets(Button* nextButton, WinSkinProgress* progressBar, LootboxSceneLoader* lootboxSceneLoader)
{
    _nextButton = nextButton;
    _progressBar = progressBar;
    _lootboxSceneLoader = lootboxSceneLoader;
}

void WinScreen::Awake()
{
    _gameOverSubscription = EventManager::Connect<GameOverEvent>(this, &WinScreen::OnGameOver);
    if (Button* next = _nextButton.Get())
        _nextClickConnection = next->onClick.Connect(Event<>::Handler::Method(this, &WinScreen::OnNextButtonClick));
    if (WinSkinProgress* bar = _progressBar.Get())
        _allowNextConnection =
            bar->AllowNext.Connect(Event<bool>::Handler::Method(this, &WinScreen::ProgressBar_AllowNext));
}

void WinScreen::OnDestroy()
{
    _gameOverSubscription.Reset();
    _nextClickConnection.Reset();
    _allowNextConnection.Reset();
    _sceneLoadedConnection.Reset();
    _loadFailedConnection.Reset();
}

void WinScreen::OnGameOver(GameOverEvent& evt)
{
    if (!_locked && evt.IsWin) Show();
    _locked = true;
}

void WinScreen::ProgressBar_AllowNext(bool isLootbox)
{
    LootboxSceneLoader* loader = _lootboxSceneLoader.Get();
    if (isLootbox && !loader) {
        // Without a loader nobody could ever enable next: go on to the next level instead.
        Log::Error("WinScreen: no lootbox scene loader; next leads to the next level");
        isLootbox = false;
    }
    _isLootboxNext = isLootbox;
    if (!isLootbox) {
        if (Button* next = _nextButton.Get()) next->SetInteractable(true);
        return;
    }
    _sceneLoadedConnection =
        loader->SceneLoaded.Connect(Event<>::Handler::Method(this, &WinScreen::LootboxSceneLoader_SceneLoaded));
    _loadFailedConnection =
        loader->LoadFailed.Connect(Event<>::Handler::Method(this, &WinScreen::LootboxSceneLoader_LoadFailed));
    // On the loader's component, so the load lives and ends with the loader, not this screen.
    loader->StartCoroutine(loader->LoadCor());
}

void WinScreen::LootboxSceneLoader_SceneLoaded()
{
    if (Button* next = _nextButton.Get()) next->SetInteractable(true);
}

void WinScreen::LootboxSceneLoader_LoadFailed()
{
    // The unlock is already counted; the player is not left on a screen with no way on.
    _isLootboxNext = false;
    if (Button* next = _nextButton.Get()) next->SetInteractable(true);
}

void WinScreen::OnNextButtonClick()
{
    if (!_isLootboxNext) {
        SceneLoader::LoadNextLevel();
        return;
    }
    // The level counter moves on later, in the lootbox scene.
    if (LootboxSceneLoader* loader = _lootboxSceneLoader.Get())
        loader->StartCoroutine(loader->FadeOutCor(loader->FadeOutTime()));
}

}  // namespace bc
