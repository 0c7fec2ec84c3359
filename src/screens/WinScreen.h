#pragma once
// Shown at once on the first game over when it is a win. Showing it starts the unlock bar,
// whose AllowNext decides where next leads: the next level, or (bar full) the lootbox scene,
// which starts loading in the background and enables next once it reports.
#include "engine/core/Connection.h"
#include "messaging/GameEvents.h"
#include "engine/ui/Button.h"
#include "garage/UIScreen.h"

namespace bc {

class LootboxSceneLoader;
class WinSkinProgress;

class WinScreen final : public UIScreen {
public:
    void SetWidgets(Button* nextButton, WinSkinProgress* progressBar, LootboxSceneLoader* lootboxSceneLoader);
    void Awake() override;
    void OnDestroy() override;

    void OnGameOver(GameOverEvent& evt);
    void ProgressBar_AllowNext(bool isLootbox);
    void LootboxSceneLoader_SceneLoaded();
    // The lootbox scene could not be loaded: next falls back to the next level.
    void LootboxSceneLoader_LoadFailed();
    void OnNextButtonClick();
    bool Locked() const { return _locked; }
    bool IsLootboxNext() const { return _isLootboxNext; }

private:
    Ref<Button> _nextButton;
    Ref<WinSkinProgress> _progressBar;
    Ref<LootboxSceneLoader> _lootboxSceneLoader;
    bool _isLootboxNext = false;
    bool _locked = false;
    Connection _gameOverSubscription;
    Connection _nextClickConnection;
    Connection _allowNextConnection;
    Connection _sceneLoadedConnection;
    Connection _loadFailedConnection;
};

}  // namespace bc
